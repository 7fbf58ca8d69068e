#include "presentation/common/dialogs/info_banner.h"
#include "presentation/common/dialogs/info_card.h"
#include "presentation/common/dialogs/qr_code_dialog.h"

#include "core/async/run_task.h"
#include "core/state/consumer.h"
#include "core/storage/preference_store.h"
#include "core/storage/preference_store_provider.h"
#include "support/qt_printers.h"

#include "dialog_test_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QPainter>

#include "core/theme/app_glass.h"

namespace calvora {
namespace {

// The error-correction level written in a code's format information (ISO 18004 §7.9):
// 1 = L, 0 = M, 3 = Q, 2 = H.
int formatLevelBits(const QrCodeMatrix& m) {
    int bits = 0;
    auto take = [&](int x, int y) { bits = (bits << 1) | (m.dark(x, y) ? 1 : 0); };
    for (int x = 0; x < 6; ++x)
        take(x, 8);
    take(7, 8);
    take(8, 8);
    take(8, 7);
    for (int y = 5; y >= 0; --y)
        take(8, y);
    const int unmasked = bits ^ 0x5412;
    return (unmasked >> 13) & 0x3;
}

QString decodeWithZbar(const QImage& image, const QString& directory) {
    const QString path = directory + QStringLiteral("/code.png");
    if (!image.save(path))
        return QStringLiteral("<not saved>");
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), path});
    if (!zbar.waitForFinished(10000))
        return QStringLiteral("<zbarimg did not finish>");
    return QString::fromUtf8(zbar.readAllStandardOutput()).chopped(1);
}

TEST(QrCodeEncodingTest, WritesTheLevelItIsAskedFor) {
    const QString data = QStringLiteral("calvora://pieces/8123");
    const std::vector<std::pair<QrErrorCorrection, int>> cases = {{QrErrorCorrection::low, 1},
                                                                  {QrErrorCorrection::medium, 0},
                                                                  {QrErrorCorrection::quartile, 3},
                                                                  {QrErrorCorrection::high, 2}};
    for (const auto& [level, bits] : cases) {
        const QrCodeMatrix matrix = encodeQrCode(data, level);
        ASSERT_FALSE(matrix.isEmpty());
        EXPECT_EQ(formatLevelBits(matrix), bits);
    }
}

TEST(QrCodeEncodingTest, DecodesBackToTheData) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        GTEST_SKIP() << "zbarimg is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString& data : {QStringLiteral("https://portal.example/p/AB12?x=1&y=2"),
                                QStringLiteral("Bancada de mármore — peça nº 7"), QStringLiteral("1")}) {
        SCOPED_TRACE(data.toStdString());
        const QrCodeMatrix matrix = encodeQrCode(data, QrErrorCorrection::high);
        // Drawn as the dialog draws it (200 square), on a white margin for the reader.
        QImage canvas(260, 260, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        painter.drawImage(30, 30, renderQrCode(matrix, QrCodeDialog::kCodeSize));
        painter.end();
        EXPECT_EQ(decodeWithZbar(canvas, dir.path()), data);
    }
    EXPECT_TRUE(encodeQrCode(QString(8000, QLatin1Char('x')), QrErrorCorrection::high).isEmpty());
}

class QrCodeDialogTest : public testing::DialogTestWindow {};

TEST_F(QrCodeDialogTest, ShowsTheCodeAtLevelHAndSharesTitleAndData) {
    auto shown = QrCodeDialog::show(screen(), {.data = QStringLiteral("calvora://pieces/77"),
                                               .title = QStringLiteral("Calacatta slab"),
                                               .subtitle = QStringLiteral("Scan to open")});
    auto* dialog = window()->findChild<QrCodeDialog*>();
    ASSERT_NE(dialog, nullptr);
    settle();
    EXPECT_EQ(dialog->codeView()->size(), QSize(200, 200));
    EXPECT_EQ(formatLevelBits(dialog->codeView()->matrix()), 2);
    EXPECT_EQ(dialog->shareText(), QStringLiteral("Calacatta slab\n\ncalvora://pieces/77"));
    EXPECT_EQ(dialog->shareButton()->text(), QStringLiteral("Share"));
    EXPECT_EQ(dialog->closeButton()->text(), QStringLiteral("Close"));
    QTest::mouseClick(dialog->shareButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), dialog->shareText());
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
    runTask(std::move(shown));
    EXPECT_EQ(topRoute(), nullptr);
}

class InfoBannerTest : public testing::DialogTestWindow {
protected:
    void SetUp() override {
        DialogTestWindow::SetUp();
        ASSERT_TRUE(dir_.isValid());
        store_ = std::make_shared<PreferenceStore>(dir_.path());
        container_ = std::make_unique<ProviderContainer>(
            ContainerOptions{.overrides = {preferenceStoreProvider.overrideWithValue(store_)}});
        attachContainer(window(), *container_);
    }
    void TearDown() override {
        DialogTestWindow::TearDown();
        container_.reset();
    }

    QTemporaryDir dir_;
    std::shared_ptr<PreferenceStore> store_;
    std::unique_ptr<ProviderContainer> container_;
};

TEST_F(InfoBannerTest, DismissalIsRememberedOnTheDevice) {
    auto* banner =
        new InfoBanner({.message = QStringLiteral("Tip"), .dismissalKey = QStringLiteral("drawing_tip")}, screen());
    banner->show();
    EXPECT_TRUE(banner->isShown());
    ASSERT_NE(banner->closeButton(), nullptr);
    QTest::mouseClick(banner->closeButton(), Qt::LeftButton);
    EXPECT_FALSE(banner->isShown());
    EXPECT_EQ(banner->sizeHint(), QSize(0, 0));

    // A new start: the stored dismissal is read back.
    QWidget nextRun;
    ProviderContainer nextContainer(ContainerOptions{
        .overrides = {preferenceStoreProvider.overrideWithValue(std::make_shared<PreferenceStore>(dir_.path()))}});
    attachContainer(&nextRun, nextContainer);
    InfoBanner again({.message = QStringLiteral("Tip"), .dismissalKey = QStringLiteral("drawing_tip")}, &nextRun);
    EXPECT_TRUE(again.isLoaded());
    EXPECT_FALSE(again.isShown());
    EXPECT_EQ(store_->reload(), true);
    EXPECT_EQ(store_->getBool(QStringLiteral("info_banner_dismissed_drawing_tip")), std::optional(true));

    InfoBanner unkeyed({.message = QStringLiteral("Always here")});
    EXPECT_EQ(unkeyed.closeButton(), nullptr);
    EXPECT_TRUE(unkeyed.isShown());

    // Without a readable store a keyed banner stays hidden.
    InfoBanner unread({.message = QStringLiteral("x"), .dismissalKey = QStringLiteral("other")});
    EXPECT_FALSE(unread.isShown());
    QWidget storeless;
    ProviderContainer storelessContainer(
        ContainerOptions{.overrides = {preferenceStoreProvider.overrideWithValue(nullptr)}});
    attachContainer(&storeless, storelessContainer);
    unread.setParent(&storeless);
    EXPECT_FALSE(unread.isShown());
    unread.setParent(nullptr);
}

TEST_F(InfoBannerTest, TheDismissalComesFromTheContainerTheBannerIsPlacedUnder) {
    QTemporaryDir otherDir;
    auto otherStore = std::make_shared<PreferenceStore>(otherDir.path());
    ASSERT_TRUE(otherStore->setBool(QStringLiteral("info_banner_dismissed_drawing_tip"), true));
    QWidget otherWindow;
    ProviderContainer other(ContainerOptions{.overrides = {preferenceStoreProvider.overrideWithValue(otherStore)}});
    attachContainer(&otherWindow, other);

    // Made before it is placed: read once it is under a container.
    auto* here = new InfoBanner({.message = QStringLiteral("Tip"), .dismissalKey = QStringLiteral("drawing_tip")});
    EXPECT_FALSE(here->isLoaded());
    here->setParent(screen());
    EXPECT_TRUE(here->isLoaded());
    EXPECT_TRUE(here->isShown());
    auto* there =
        new InfoBanner({.message = QStringLiteral("Tip"), .dismissalKey = QStringLiteral("drawing_tip")}, &otherWindow);
    EXPECT_FALSE(there->isShown());

    // Dismissing here writes this container's store only.
    QTemporaryDir freshDir;
    auto freshStore = std::make_shared<PreferenceStore>(freshDir.path());
    QWidget freshWindow;
    ProviderContainer fresh(ContainerOptions{.overrides = {preferenceStoreProvider.overrideWithValue(freshStore)}});
    attachContainer(&freshWindow, fresh);
    auto* third =
        new InfoBanner({.message = QStringLiteral("Tip"), .dismissalKey = QStringLiteral("drawing_tip")}, &freshWindow);
    ASSERT_TRUE(third->isShown());
    third->dismiss();
    EXPECT_EQ(freshStore->getBool(QStringLiteral("info_banner_dismissed_drawing_tip")), std::optional(true));
    EXPECT_FALSE(store_->containsKey(QStringLiteral("info_banner_dismissed_drawing_tip")));
}

TEST_F(InfoBannerTest, ColoursFollowTheType) {
    const ThemeRef theme = themeOf(screen());
    const InfoBannerColors warning = InfoBannerColors::of(InfoBannerType::warning, *theme);
    EXPECT_EQ(warning.icon.rgba(), 0xFFF57C00u);
    EXPECT_EQ(warning.base.rgba(), 0xFFFF9800u);
    EXPECT_EQ(warning.fill, AppGlass::tintFill(QColor::fromRgba(0xFFFF9800), Brightness::light));
    EXPECT_EQ(warning.border, AppGlass::tintBorder(QColor::fromRgba(0xFFFF9800)));
    EXPECT_EQ(InfoBannerColors::of(InfoBannerType::info, *theme).icon, theme->colorScheme.primary);
    EXPECT_EQ(InfoBannerColors::of(InfoBannerType::neutral, *theme).base, theme->colorScheme.outline);
    EXPECT_EQ(InfoBannerColors::of(InfoBannerType::error, *theme).base, theme->colorScheme.error);
    EXPECT_EQ(InfoBanner::defaultIcon(InfoBannerType::success), AppIcon::checkCircleOutline);
    EXPECT_EQ(toString(InfoBannerType::neutral), QStringLiteral("InfoBannerType.neutral"));

    auto* banner = new InfoBanner(
        {.message = QStringLiteral("m"), .title = QStringLiteral("t"), .type = InfoBannerType::warning}, screen());
    banner->show();
    settle();
    EXPECT_EQ(banner->iconView()->icon(), AppIcon::warningAmber);
    EXPECT_EQ(banner->iconView()->color().rgba(), 0xFFF57C00u);
    EXPECT_EQ(banner->iconView()->iconSize(), 18);
}

TEST_F(InfoBannerTest, ActionGoesUnderTheTextOnANarrowWindow) {
    for (const auto& [windowWidth, below] : {std::pair{479, true}, std::pair{480, false}}) {
        SCOPED_TRACE(windowWidth);
        window()->resize(windowWidth, 600);
        auto* banner = new InfoBanner({.message = QStringLiteral("Payments are not set up"),
                                       .type = InfoBannerType::warning,
                                       .action = new QPushButton(QStringLiteral("Set up"))},
                                      screen());
        banner->setGeometry(0, 0, windowWidth, banner->sizeHint().height());
        banner->show();
        settle();
        EXPECT_EQ(banner->actionBelowText(), below);
        const QRect action = banner->actionWidget()->geometry();
        const QRect text = banner->messageLabel()->parentWidget()->geometry();
        if (below)
            EXPECT_GE(action.top(), text.bottom());
        else
            EXPECT_LT(action.top(), text.bottom());
        delete banner;
    }
}

TEST_F(InfoBannerTest, InfoCardTypes) {
    const ThemeRef theme = themeOf(screen());
    EXPECT_EQ(InfoCard::iconColorOf(InfoCardType::success, *theme).rgba(), 0xFF388E3Cu);
    EXPECT_EQ(InfoCard::accentOf(InfoCardType::success, *theme).rgba(), 0xFF4CAF50u);
    EXPECT_EQ(InfoCard::iconColorOf(InfoCardType::warning, *theme).rgba(), 0xFFF57C00u);
    EXPECT_EQ(InfoCard::accentOf(InfoCardType::info, *theme), theme->colorScheme.primary);
    InfoCard card(QStringLiteral("Split at the seam"), InfoCardType::info, screen());
    card.show();
    settle();
    EXPECT_EQ(card.fill(), AppGlass::tintFill(theme->colorScheme.primary, Brightness::light));
    EXPECT_EQ(card.iconView()->iconSize(), 20);
}

}  // namespace
}  // namespace calvora
