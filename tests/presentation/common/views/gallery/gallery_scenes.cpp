#include "gallery_scenes.h"

#include "core/theme/theme_application.h"
#include "core/theme/theme_scope.h"
#include "l10n/app_localizations.h"
#include "presentation/common/overlay/status_colors.h"
#include "presentation/common/project_views/customer_supplied_badge.h"
#include "presentation/common/project_views/material_status_chip.h"
#include "presentation/common/tables/bulk_actions.h"
#include "presentation/common/tables/record_table_model.h"
#include "presentation/common/tables/row_selection.h"
#include "presentation/common/tables/virtual_table.h"
#include "presentation/common/views/action_views.h"
#include "presentation/common/views/avatars.h"
#include "presentation/common/views/dashed_border_box.h"
#include "presentation/common/views/display_icons.h"
#include "presentation/common/views/glass_surfaces.h"
#include "presentation/common/views/haptic_controls.h"
#include "presentation/common/views/info_rows.h"
#include "presentation/common/views/kpi_cards.h"
#include "presentation/common/views/pulsing_unread_badge.h"
#include "presentation/common/views/search_filter_panel.h"
#include "presentation/common/views/section_cards.h"
#include "presentation/common/views/settings_tiles.h"
#include "presentation/common/views/shimmer_loading.h"
#include "presentation/common/views/status_badge.h"
#include "presentation/common/views/tabbed_section_card.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace calvora::gallery {

namespace {

QWidget* column(const QList<QWidget*>& children, int spacing = 8, QMargins margins = QMargins(12, 12, 12, 12)) {
    auto* host = new QWidget;
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    for (QWidget* child : children)
        layout->addWidget(child);
    layout->addStretch(1);
    return host;
}

QWidget* row(const QList<QWidget*>& children, int spacing = 8) {
    auto* host = new QWidget;
    auto* layout = new QHBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget* child : children)
        layout->addWidget(child, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    return host;
}

QLabel* caption(const QString& text) {
    auto* label = new QLabel(text);
    return label;
}

const AppLocalizations& texts() {
    static const AppLocalizations english{Locale()};
    return english;
}

QWidget* glassScene() {
    auto* alert = new GlassAlert(StatusColors::warning(), caption(QStringLiteral("Deposit pending: send the link")));
    alert->setPadding(EdgeInsets::all(12));
    auto* panel = new GlassPanel(caption(QStringLiteral("Glass panel")));
    panel->setPadding(EdgeInsets::all(16));
    auto* overlay = new GlassPanel(caption(QStringLiteral("Overlay panel")));
    overlay->setOverlay(true);
    overlay->setPadding(EdgeInsets::all(16));
    auto* bar = new GlassBar(caption(QStringLiteral("Bar with a top line")));
    bar->setTopBorder(true);
    bar->setPadding(EdgeInsets::all(12));
    return new AppGlassBackground(column({panel, overlay, alert, bar}, 10));
}

QWidget* auroraScene() {
    return new AppGlassBackground(nullptr);
}

QWidget* dashedScene() {
    auto* box = new DashedBorderBox(caption(QStringLiteral("Drop files here")), QColor::fromRgba(0xFF586F7D));
    box->setFixedSize(160, 60);
    auto* skeletons = column({new SkeletonContainer(std::nullopt, 14, 4), new SkeletonContainer(120.0, 14, 4),
                              new SkeletonContainer(80.0, 40, 8)},
                             6, QMargins());
    return new AppGlassBackground(column({box, skeletons}));
}

QWidget* badgeScene() {
    QList<QWidget*> variants;
    const BadgeVariant all[] = {BadgeVariant::primary, BadgeVariant::success, BadgeVariant::warning,
                                BadgeVariant::error,   BadgeVariant::info,    BadgeVariant::neutral};
    const char* names[] = {"Primary", "Paid", "Late", "Failed", "Info", "Draft"};
    for (int i = 0; i < 6; ++i)
        variants.append(new StatusBadge(StatusBadgeSpec(QString::fromLatin1(names[i]), all[i])));
    QList<QWidget*> presets{
        new StatusBadge(StatusBadge::pieceStatus(texts(), QStringLiteral("available"))),
        new StatusBadge(StatusBadge::pieceStatus(texts(), QStringLiteral("reserved"), true)),
        new StatusBadge(StatusBadge::active()),
        new InactiveBadge(texts().inactive()),
        new StatusBadge(StatusBadgeSpec(QStringLiteral("Templating"), BadgeVariant::primary, BadgeSize::large)
                            .withTint(QColor::fromRgba(0xFF7B1FA2))
                            .withIcon(displayIcon(DisplayIcon::badge))),
    };
    QList<QWidget*> chips{new InfoChip(QStringLiteral("3 stops"), displayIcon(DisplayIcon::language)),
                          new InfoChip(QStringLiteral("Compact"), {}, QColor::fromRgba(0xFF2196F3), true),
                          new ProjectCodeBadge(QStringLiteral("P-1042")),
                          new ProjectSourceBadge(texts(), QStringLiteral("widget_chat"))};
    return new AppGlassBackground(column({row(variants), row(presets), row(chips)}));
}

QWidget* avatarScene() {
    auto* ringed = new UserAvatar(QStringLiteral("Bruno Costa"), 24);
    ringed->setBorder(QColor(Qt::white), 2);
    QList<QWidget*> people{UserAvatar::xs(QStringLiteral("Ana")),
                           UserAvatar::small(QStringLiteral("Ana Souza")),
                           UserAvatar::medium(QStringLiteral("Carla Dias")),
                           ringed,
                           UserAvatar::large(QStringLiteral("Diego")),
                           UserAvatar::medium(QString())};
    QList<QWidget*> companies{CompanyAvatar::large(QStringLiteral("stone works")), new CompanyAvatar(QString(), 18)};
    return new AppGlassBackground(column({row(people), row(companies)}));
}

QWidget* unreadScene() {
    auto* colored = new PulsingUnreadBadge(PulsingUnreadBadge::Form::pill, 7);
    colored->setColor(QColor::fromRgba(0xFF2196F3));
    auto* onIcon = new PulsingUnreadBadge(PulsingUnreadBadge::Form::icon, 12);
    onIcon->setIcon(displayIcon(DisplayIcon::chatBubbleOutline));
    auto* bare = new PulsingUnreadBadge(PulsingUnreadBadge::Form::icon, 0);
    bare->setIcon(displayIcon(DisplayIcon::chatBubbleOutline));
    return new AppGlassBackground(
        column({row({new PulsingUnreadBadge(PulsingUnreadBadge::Form::pill, 3),
                     new PulsingUnreadBadge(PulsingUnreadBadge::Form::pill, 250), colored, onIcon, bare})}));
}

QWidget* cardScene() {
    auto* totals = column({}, 0, QMargins());
    auto* totalsLayout = static_cast<QVBoxLayout*>(totals->layout());
    totalsLayout->insertWidget(0, new PriceRow(QStringLiteral("Subtotal"), QStringLiteral("$4,250.00")));
    PriceRowOptions bold;
    bold.isBold = true;
    totalsLayout->insertWidget(1, new PriceRow(QStringLiteral("Tax"), QStringLiteral("$340.00"), bold));
    PriceRowOptions total;
    total.isTotal = true;
    totalsLayout->insertWidget(2, new PriceRow(QStringLiteral("Total"), QStringLiteral("$4,590.00"), total));
    auto* card = new SectionCard(totals);
    card->setTitle(QStringLiteral("Quote totals"));
    card->setSubtitle(QStringLiteral("Version 3"));
    card->setIcon(displayIcon(DisplayIcon::badge));
    auto* accented = new SectionCard(caption(QStringLiteral("Stripe and tinted background")));
    accented->setTitle(QStringLiteral("Warning"));
    accented->setAccentColor(QColor::fromRgba(0xFFFFA726));
    accented->setBackgroundColor(QColor::fromRgba(0x1FFFA726));
    auto* subsection = new SubsectionHeader(QStringLiteral("Notifications"), displayIcon(DisplayIcon::badge));
    return new AppGlassBackground(
        column({card, accented, new DividerSectionHeader(QStringLiteral("Payment")), subsection,
                new FormSectionHeader(QStringLiteral("Address"), QStringLiteral("Where the job is"))}));
}

QWidget* tabbedScene() {
    QList<TabbedSectionTab> tabs{
        {QStringLiteral("Contracts"), displayIcon(DisplayIcon::badge), caption(QStringLiteral("2 contracts signed")),
         new LabeledAddButton(QStringLiteral("Add"), {}), 0},
        {QStringLiteral("Mail"), displayIcon(DisplayIcon::chatBubbleOutline), caption(QStringLiteral("Threads")),
         nullptr, 3},
        {QStringLiteral("Checklist"), displayIcon(DisplayIcon::contentCopy), caption(QStringLiteral("Checklist")),
         nullptr, 0},
    };
    auto* mailBar = new QLabel(QStringLiteral("Inbox | Sent | Drafts"));
    mailBar->setContentsMargins(12, 10, 12, 10);
    auto* list = new TabbedListCard(mailBar, caption(QStringLiteral("  No messages")));
    list->setFixedHeight(110);
    return new AppGlassBackground(column({new TabbedSectionCard(tabs), list}));
}

QWidget* kpiScene() {
    KpiCardOptions up;
    up.changePercent = 12.34;
    KpiCardOptions down;
    down.changePercent = -3.456;
    down.color = StatusColors::failure();
    down.iconInBox = true;
    KpiCardOptions sub;
    sub.subtitle = QStringLiteral("4 overdue");
    sub.color = StatusColors::pending();
    KpiCardOptions rowLayout;
    rowLayout.layout = KpiCardLayout::row;
    auto* grid = new KpiCardGrid(
        {new KpiCard(displayIcon(DisplayIcon::trendingUp), QStringLiteral("Revenue"), QStringLiteral("$48,200"), up),
         new KpiCard(displayIcon(DisplayIcon::trendingDown), QStringLiteral("Margin"), QStringLiteral("31%"), down),
         new KpiCard(displayIcon(DisplayIcon::badge), QStringLiteral("Invoices"), QStringLiteral("27"), sub),
         new KpiCard(displayIcon(DisplayIcon::business), QStringLiteral("Jobs"), QStringLiteral("14"), rowLayout)});
    StatItemOptions amber;
    amber.color = QColor::fromRgba(0xFFFFC107);
    amber.icon = displayIcon(DisplayIcon::badge);
    StatItemOptions withIcon;
    withIcon.icon = displayIcon(DisplayIcon::personOutline);
    auto* stats = new StatsSummaryCard(
        {new StatItem(QStringLiteral("128"), QStringLiteral("Orders")),
         new StatItem(QStringLiteral("9"), QStringLiteral("Late"), StatItemLayout::iconValueTop, amber),
         new StatItem(QStringLiteral("$92k"), QStringLiteral("Total"), StatItemLayout::valueTop),
         new StatItem(QStringLiteral("Ana"), QStringLiteral("Top seller"), StatItemLayout::horizontal, withIcon)});
    return new AppGlassBackground(column({grid, stats}));
}

struct GalleryRow {
    QString id;
    QString client;
    QString status;
    double total;
};

QWidget* tableScene() {
    auto* host = new QWidget;
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    RecordTableModel<GalleryRow>::Columns columns{
        {},
        {[](const GalleryRow& r, int role) -> QVariant {
            return role == Qt::DisplayRole ? QVariant(r.id) : QVariant();
        }},
        {[](const GalleryRow& r, int role) -> QVariant {
            return role == Qt::DisplayRole ? QVariant(r.client) : QVariant();
        }},
        {[](const GalleryRow& r, int role) -> QVariant {
            return role == Qt::DisplayRole ? QVariant(r.status) : QVariant();
        }},
        {[](const GalleryRow& r, int role) -> QVariant {
            return role == Qt::DisplayRole ? QVariant(QStringLiteral("$%1").arg(r.total, 0, 'f', 2)) : QVariant();
        }},
        {},
    };
    auto* model = new RecordTableModel<GalleryRow>(
        columns, [](const GalleryRow& r) { return r.id; }, host);
    QList<GalleryRow> rows;
    const char* statuses[] = {"paid", "sent", "overdue", "draft"};
    for (int i = 0; i < 40; ++i)
        rows.append({QStringLiteral("INV-%1").arg(1000 + i), QStringLiteral("Client %1").arg(i),
                     QString::fromLatin1(statuses[i % 4]), 250.0 * (i + 1)});
    model->setRecords(rows);
    auto* selection = new RowSelection(host);
    selection->selectAll({QStringLiteral("INV-1001"), QStringLiteral("INV-1002")});
    auto* badges = new StatusBadgeDelegate(
        [](const QModelIndex& index) -> std::optional<StatusBadgeSpec> {
            const QString status = index.data().toString();
            const BadgeVariant variant = status == QLatin1String("paid")      ? BadgeVariant::success
                                         : status == QLatin1String("overdue") ? BadgeVariant::error
                                         : status == QLatin1String("sent")    ? BadgeVariant::info
                                                                              : BadgeVariant::neutral;
            return StatusBadgeSpec(status, variant, BadgeSize::small).withUppercase();
        },
        host);
    VirtualTableColumn statusColumn = VirtualTableColumn::fixed(QStringLiteral("Status"), 110);
    statusColumn.delegate = badges;
    auto* table =
        new VirtualTable({VirtualTableColumn::selection(), VirtualTableColumn::flexible(QStringLiteral("Invoice"), 2),
                          VirtualTableColumn::flexible(QStringLiteral("Client"), 3), statusColumn,
                          VirtualTableColumn::fixed(QStringLiteral("Total"), 110), VirtualTableColumn::actions()},
                         host);
    table->setModel(model);
    table->setRowSelection(selection, RecordTableRoles::IdRole);
    layout->addWidget(table, 1);
    auto* menu = new BulkActionMenu(
        QStringLiteral("Actions"), displayIcon(DisplayIcon::moreHoriz),
        {{QStringLiteral("delete"), QStringLiteral("Delete"), displayIcon(DisplayIcon::deleteOutline), true}}, {});
    layout->addWidget(new BulkActionBar(QStringLiteral("2 selected"), {menu}));
    return new AppGlassBackground(host);
}

QWidget* searchScene() {
    auto* panel = new SearchFilterPanel(QStringLiteral("Search invoices"), {});
    panel->setFilterChips({SearchFilterPanel::filterChip(QStringLiteral("All"), {}, true),
                           SearchFilterPanel::filterChip(QStringLiteral("Overdue"), {}, false),
                           SearchFilterPanel::filterChip(QStringLiteral("Paid"), {}, false),
                           SearchFilterPanel::filterChip(QStringLiteral("Draft"), {}, false)});
    panel->setTrailing(new HapticIconButton(
        displayIcon(DisplayIcon::filterList), [] {}, QStringLiteral("Filters")));
    return new AppGlassBackground(column({panel}, 8, QMargins(0, 0, 0, 0)));
}

QWidget* settingsScene() {
    auto* enabled = new SettingsNavTile(displayIcon(DisplayIcon::business), QStringLiteral("Company profile"), true);
    enabled->setSubtitle(QStringLiteral("Name, logo and address"));
    enabled->setScope(SettingsScope::company);
    auto* disabled =
        new SettingsNavTile(displayIcon(DisplayIcon::badge), QStringLiteral("Roles and permissions"), false);
    auto* locked = new SettingsNavTile(displayIcon(DisplayIcon::lock), QStringLiteral("Price lists"), false);
    locked->setLocked(true);
    locked->setSubtitle(QStringLiteral("Materials and prices"));
    auto* card = new SettingsCard(QStringLiteral("Settings"), displayIcon(DisplayIcon::badge),
                                  {enabled, disabled, locked}, SettingsScope::personal);
    return new AppGlassBackground(
        column({new SettingsScopeTitle(QStringLiteral("Notifications"), SettingsScope::personal), card}));
}

QWidget* controlsScene() {
    auto* save = new SaveButtonBar([] {});
    QList<QWidget*> buttons{new HapticButton(QStringLiteral("Filled"), [] {}),
                            new HapticButton(
                                QStringLiteral("Outlined"), [] {}, false),
                            new HapticTextButton(QStringLiteral("Text"), [] {}),
                            new HapticIconButton(
                                displayIcon(DisplayIcon::moreHoriz), [] {}, QStringLiteral("More"))};
    QList<QWidget*> chips{new HapticChip(QStringLiteral("Selected"), true, {}),
                          new HapticChip(QStringLiteral("Filter"), false, {}, displayIcon(DisplayIcon::filterList)),
                          new HapticChoiceChip(QStringLiteral("Choice"), false, {})};
    QList<QWidget*> actions{new LabeledAddButton(QStringLiteral("Add task"), {}),
                            new LabeledIconAction(displayIcon(DisplayIcon::filterList), QStringLiteral("Filter"), {})};
    InfoRowOptions copyable;
    copyable.copyable = true;
    DetailRowOptions detail;
    detail.labelWidth = 120;
    auto* info = column({new InfoRow(QStringLiteral("Email"), QStringLiteral("ana@stone.example"),
                                     displayIcon(DisplayIcon::chatBubbleOutline), copyable),
                         new InfoRowInline(QStringLiteral("Status"), QStringLiteral("Approved")),
                         new DetailRow(QStringLiteral("Supplier"), QStringLiteral("Granite Supply"), detail),
                         new CopyableText(QStringLiteral("Selectable text"))},
                        4, QMargins());
    return new AppGlassBackground(column({row(buttons), row(chips), row(actions), info, save}));
}

QWidget* masterDetailScene() {
    auto* split = new GlassMasterDetail(caption(QStringLiteral("  Inbox")), caption(QStringLiteral("  Message")));
    split->setMasterWidth(260);
    split->setPadding(EdgeInsets::all(12));
    split->setWidthChangeHandler([split](double w) { split->setMasterWidth(w); });
    return new AppGlassBackground(split);
}

QWidget* projectScene() {
    QList<QWidget*> chips;
    for (ProjectMaterialStatus status : materialStatusOrder()) {
        ProjectMaterial material;
        material.id = QStringLiteral("m");
        material.status = status;
        chips.append(new MaterialStatusChip(material, QStringLiteral("p"), {}));
    }
    auto* supplied = new CustomerSuppliedBadge(QStringLiteral("p"));
    ProjectInventoryItem byClient;
    byClient.status = QStringLiteral("by_client");
    supplied->setItems(AsyncValue<CustomerSuppliedBadge::Items>::data({byClient}));
    auto* sheet = new MaterialStatusSheet(
        [] {
            ProjectMaterial m;
            m.description = QStringLiteral("Quartz slab, 3 cm, Calacatta");
            m.status = ProjectMaterialStatus::ordered;
            return m;
        }(),
        QStringLiteral("p"), {});
    return new AppGlassBackground(column({row(chips), supplied, sheet}));
}

}  // namespace

QList<Scene> allScenes() {
    return {
        {QStringLiteral("aurora"), QSize(320, 200), auroraScene},
        {QStringLiteral("glass"), QSize(420, 300), glassScene},
        {QStringLiteral("dashed"), QSize(300, 190), dashedScene},
        {QStringLiteral("badges"), QSize(560, 150), badgeScene},
        {QStringLiteral("avatars"), QSize(420, 200), avatarScene},
        {QStringLiteral("unread"), QSize(300, 70), unreadScene},
        {QStringLiteral("cards"), QSize(460, 460), cardScene},
        {QStringLiteral("tabbed"), QSize(640, 300), tabbedScene},
        {QStringLiteral("kpi"), QSize(720, 400), kpiScene},
        {QStringLiteral("table"), QSize(760, 420), tableScene},
        {QStringLiteral("search"), QSize(560, 160), searchScene},
        {QStringLiteral("settings"), QSize(520, 330), settingsScene},
        {QStringLiteral("controls"), QSize(640, 400), controlsScene},
        {QStringLiteral("master_detail"), QSize(700, 220), masterDetailScene},
        {QStringLiteral("project"), QSize(520, 480), projectScene},
    };
}

Scene sceneNamed(const QString& name) {
    for (const Scene& scene : allScenes()) {
        if (scene.name == name)
            return scene;
    }
    return {};
}

QImage renderScene(const Scene& scene, const AppThemeData& theme) {
    // The theme goes to the whole program, as the root view applies it: plain labels take
    // their colours from the application's palette under its style sheet.
    applyTheme(theme);
    QWidget host;
    host.setAttribute(Qt::WA_DontShowOnScreen);
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    if (scene.build)
        layout->addWidget(scene.build());
    host.setFixedSize(scene.size);
    host.show();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    const QImage image = host.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    host.hide();
    return image;
}

}  // namespace calvora::gallery
