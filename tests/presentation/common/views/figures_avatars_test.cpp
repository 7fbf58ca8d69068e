#include "core/async/run_task.h"
#include "core/state/consumer.h"
#include "core/state/state.h"
#include "core/theme/theme_scope.h"
#include "presentation/common/views/avatars.h"
#include "presentation/common/views/display_icons.h"
#include "presentation/common/views/kpi_cards.h"
#include "presentation/common/views/network_image_cache.h"
#include "presentation/common/views/program_asset_root.h"
#include "support/qt_printers.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTest>

#include <QCoroTimer>

#include <gtest/gtest.h>

#include <chrono>

namespace calvora {
namespace {

TEST(KpiCard, ChangeLine) {
    EXPECT_EQ(formatChangePercent(-3.456), QStringLiteral("-3.5%"));
    EXPECT_EQ(formatChangePercent(0), QStringLiteral("0.0%"));
    EXPECT_EQ(formatChangePercent(12.04), QStringLiteral("12.0%"));
    EXPECT_EQ(changePercentColor(0), QColor::fromRgba(0xFF4CAF50));
    EXPECT_EQ(changePercentColor(-0.1), QColor::fromRgba(0xFFE53935));

    KpiCardOptions falling;
    falling.changePercent = -3.456;
    KpiCard card(displayIcon(DisplayIcon::trendingDown), QStringLiteral("Revenue"), QStringLiteral("$9,000"), falling);
    ASSERT_NE(card.changeLabel(), nullptr);
    EXPECT_EQ(card.changeLabel()->text(), QStringLiteral("-3.5%"));
    EXPECT_EQ(card.changeLabel()->palette().color(QPalette::WindowText), QColor::fromRgba(0xFFE53935));
    KpiCard plain(displayIcon(DisplayIcon::add), QStringLiteral("Jobs"), QStringLiteral("12"));
    EXPECT_EQ(plain.changeLabel(), nullptr);
    EXPECT_EQ(toString(KpiCardLayout::row), QStringLiteral("KpiCardLayout.row"));
}

TEST(KpiCardGrid, TwoPerRowBelow600AndFourFrom600) {
    EXPECT_EQ(KpiCardGrid::columnsFor(599), 2);
    EXPECT_EQ(KpiCardGrid::columnsFor(600), 4);
    QList<QWidget*> cards;
    for (int i = 0; i < 5; ++i) {
        auto* card = new QLabel(QStringLiteral("card %1").arg(i));
        card->setFixedHeight(i == 1 ? 90 : 60);
        card->setMinimumWidth(0);
        cards.append(card);
    }
    KpiCardGrid grid(cards);
    grid.resize(636, 400);  // cells (636 − 36) / 4 = 150
    grid.show();
    EXPECT_EQ(grid.columns(), 4);
    EXPECT_EQ(grid.cardRect(0).width(), 150);
    EXPECT_EQ(grid.cardRect(4).width(), 150);  // the lone card of the last row keeps the width
    EXPECT_EQ(grid.cardRect(4).topLeft(), QPoint(0, 90 + 12));
    EXPECT_EQ(grid.cardRect(0).height(), 90);  // the row takes its tallest card
    EXPECT_EQ(grid.heightForWidth(636), 90 + 12 + 60);
    grid.resize(599, 400);
    EXPECT_EQ(grid.columns(), 2);
}

TEST(StatItems, CompactHasNoLabelAndWarmColoursAreDarkened) {
    StatItem compact(QStringLiteral("12"), QStringLiteral("Open"), StatItemLayout::compact);
    EXPECT_EQ(compact.labelView(), nullptr);
    StatItemOptions amber;
    amber.color = QColor::fromRgba(0xFFFFC107);
    StatItem warm(QStringLiteral("3"), QStringLiteral("Late"), StatItemLayout::iconValueTop, amber);
    EXPECT_EQ(warm.itemColor(), QColor::fromRgba(0xFFFF8F00));
    ASSERT_NE(warm.labelView(), nullptr);
    EXPECT_DOUBLE_EQ(StatsSummaryCard::maxItemWidthFor(500), 244);
    EXPECT_DOUBLE_EQ(StatsSummaryCard::maxItemWidthFor(600), 600);
    EXPECT_DOUBLE_EQ(StatsSummaryCard::maxItemWidthFor(8), 0);
}

TEST(ResponsiveCardGrid, ColumnsAtTheUsualWidths) {
    EXPECT_EQ(ResponsiveCardGrid::columnsFor(1200, 380, 5), 3);
    EXPECT_EQ(ResponsiveCardGrid::columnsFor(300, 380, 5), 1);
    EXPECT_EQ(ResponsiveCardGrid::columnsFor(4000, 380, 5), 5);
    EXPECT_EQ(ResponsiveCardGrid::columnsFor(1500, 360, 4), 4);
}

TEST(ResponsiveCardGrid, BuildsRowsAsTheyComeIntoViewWithSingleColumnPadding) {
    int built = 0;
    ResponsiveCardGrid grid(1000, [&](int i) {
        ++built;
        auto* card = new QLabel(QStringLiteral("card %1").arg(i));
        card->setFixedHeight(100);
        return card;
    });
    grid.setPadding({16, 8, 16, 8});
    grid.setSingleColumnPadding(EdgeInsets{8, 8, 8, 8});
    grid.resize(300, 400);
    grid.show();
    EXPECT_EQ(grid.columns(), 1);
    EXPECT_EQ(grid.effectivePadding(), (EdgeInsets{8, 8, 8, 8}));
    EXPECT_LT(built, 30);
    const int before = built;
    grid.scrollArea()->verticalScrollBar()->setValue(5000);
    EXPECT_GT(built, before);
    EXPECT_LT(built, 1000);

    grid.resize(1200, 400);
    QTest::qWait(1);
    EXPECT_EQ(grid.effectivePadding(), (EdgeInsets{16, 8, 16, 8}));
}

TEST(AvatarRules, InitialsAndColours) {
    struct Case {
        const char* name;
        const char* initials;
    };
    const Case cases[] = {
        {"ana", "A"}, {"  ana maria de souza  ", "AS"}, {"", "?"}, {"   ", "?"}, {"Émile Zola", "ÉZ"}, {"j\tr", "JR"}};
    for (const Case& c : cases)
        EXPECT_EQ(avatarInitials(QString::fromUtf8(c.name)), QString::fromUtf8(c.initials)) << c.name;
    EXPECT_DOUBLE_EQ(avatarInitialsSize(QStringLiteral("A"), 20), 16);
    EXPECT_DOUBLE_EQ(avatarInitialsSize(QStringLiteral("AS"), 20), 12);

    const ColorScheme scheme = AppTheme::lightTheme().colorScheme;
    EXPECT_EQ(avatarColorsFor(QStringLiteral("Ana Souza"), scheme),
              avatarColorsFor(QStringLiteral("Ana Souza"), scheme));
    // The hash is fixed: "Aa" and "BB" share one (the 31-multiplier collision).
    EXPECT_EQ(stableNameHash(QStringLiteral("Aa")), stableNameHash(QStringLiteral("BB")));
    EXPECT_EQ(avatarColorsFor(QStringLiteral("Aa"), scheme), avatarColorsFor(QStringLiteral("BB"), scheme));
    EXPECT_EQ(stableNameHash(QStringLiteral("abc")), 96354);
    EXPECT_EQ(avatarColorIndex(QStringLiteral("abc")), 4);
    EXPECT_EQ(avatarColorsFor(QStringLiteral("abc"), scheme).background, QColor::fromRgba(0xFFB2DFDB));
    EXPECT_EQ(avatarColorsFor(QString(), scheme).background, scheme.primaryContainer);
}

TEST(UserAvatar, PresetsRingsAndBackground) {
    EXPECT_EQ(std::unique_ptr<UserAvatar>(UserAvatar::xs(QStringLiteral("A")))->radius(), 14);
    EXPECT_EQ(std::unique_ptr<UserAvatar>(UserAvatar::small(QStringLiteral("A")))->radius(), 18);
    EXPECT_EQ(std::unique_ptr<UserAvatar>(UserAvatar::medium(QStringLiteral("A")))->radius(), 24);
    EXPECT_EQ(std::unique_ptr<UserAvatar>(UserAvatar::large(QStringLiteral("A")))->radius(), 40);
    EXPECT_EQ(std::unique_ptr<UserAvatar>(UserAvatar::xl(QStringLiteral("A")))->radius(), 56);
    EXPECT_EQ(std::unique_ptr<CompanyAvatar>(CompanyAvatar::large(QStringLiteral("a")))->radius(), 40);

    UserAvatar avatar(QStringLiteral("Ana Souza"), 20);
    avatar.setBorder(QColor(Qt::white), 0);
    EXPECT_FALSE(avatar.hasRing());
    EXPECT_EQ(avatar.sizeHint(), QSize(40, 40));
    avatar.setBorder(QColor(Qt::white), 2);
    EXPECT_EQ(avatar.sizeHint(), QSize(44, 44));
    const AvatarColors byName = avatar.colors();
    avatar.setBackgroundColor(QColor(Qt::black));
    EXPECT_EQ(avatar.colors().background, QColor(Qt::black));
    EXPECT_EQ(avatar.colors().initials, byName.initials);

    CompanyAvatar nameless(QString(), 20);
    EXPECT_EQ(nameless.initial(), QStringLiteral("?"));
    CompanyAvatar stone(QStringLiteral("stone co"), 20);
    EXPECT_EQ(stone.initial(), QStringLiteral("S"));
}

// A picture of 4 × 4 red pixels, or nothing for an address with "broken" in it.
NetworkImageCache::Fetcher countingFetcher(int& fetches) {
    return [&fetches](QString url) -> QCoro::Task<std::optional<QByteArray>> {
        ++fetches;
        if (url.contains(QStringLiteral("broken")))
            co_return std::nullopt;
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        co_return bytes;
    };
}

// Views under a window whose container's picture cache answers from a counting fetcher.
class NetworkImages : public ::testing::Test {
protected:
    NetworkImages() { attachContainer(&window, container); }

    int fetches = 0;
    ProviderContainer container{ContainerOptions{.overrides = {networkImageCacheProvider.overrideWithValue(
                                                     std::make_shared<NetworkImageCache>(countingFetcher(fetches)))}}};
    QWidget window;
};

TEST_F(NetworkImages, DownloadsOnceAndShowsPlaceholderOnFailure) {
    const QString url = QStringLiteral("https://files.example/a.png");
    auto* avatar = new UserAvatar(QStringLiteral("Ana"), 20, url, &window);
    avatar->resize(40, 40);
    (void)avatar->grab();
    ASSERT_TRUE(QTest::qWaitFor([&] { return avatar->showsPicture(); }, 2000));
    auto* second = new UserAvatar(QStringLiteral("Ana"), 20, url, &window);
    EXPECT_TRUE(second->showsPicture());
    EXPECT_EQ(fetches, 1);

    auto* broken = new AppImage(QStringLiteral("https://files.example/broken.png"), 100.0, 50.0, &window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return broken->face() == AppImage::Face::placeholder; }, 2000));
    auto* none = new AppImage(std::nullopt, 100.0, 50.0, &window);
    EXPECT_EQ(none->face(), AppImage::Face::placeholder);
}

// A view is often built before it is placed: it finds its container's cache once placed.
TEST_F(NetworkImages, AViewBuiltBeforeItIsPlacedLoadsOncePlaced) {
    auto* image = new AppImage(QStringLiteral("https://files.example/later.png"), 100.0, 50.0);
    EXPECT_EQ(image->face(), AppImage::Face::loading);
    EXPECT_EQ(fetches, 0);
    image->setParent(&window);
    ASSERT_TRUE(QTest::qWaitFor([&] { return image->face() == AppImage::Face::picture; }, 2000));
    EXPECT_EQ(fetches, 1);
}

// Each container has its own cache: what one program (or test) loaded is not shown by another,
// which downloads it again through its own fetcher.
TEST(NetworkImageCacheProvider, EachContainerHasItsOwnCache) {
    int firstFetches = 0;
    int secondFetches = 0;
    ProviderContainer first{ContainerOptions{.overrides = {networkImageCacheProvider.overrideWithValue(
                                                 std::make_shared<NetworkImageCache>(countingFetcher(firstFetches)))}}};
    ProviderContainer second{
        ContainerOptions{.overrides = {networkImageCacheProvider.overrideWithValue(
                             std::make_shared<NetworkImageCache>(countingFetcher(secondFetches)))}}};
    QWidget firstWindow;
    QWidget secondWindow;
    attachContainer(&firstWindow, first);
    attachContainer(&secondWindow, second);
    const QString url = QStringLiteral("https://files.example/shared.png");

    auto* loaded = new UserAvatar(QStringLiteral("Ana"), 20, url, &firstWindow);
    (void)loaded->grab();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded->showsPicture(); }, 2000));
    auto* elsewhere = new UserAvatar(QStringLiteral("Ana"), 20, url, &secondWindow);
    EXPECT_FALSE(elsewhere->showsPicture());
    (void)elsewhere->grab();
    ASSERT_TRUE(QTest::qWaitFor([&] { return elsewhere->showsPicture(); }, 2000));
    EXPECT_EQ(firstFetches, 1);
    EXPECT_EQ(secondFetches, 1);

    ProviderContainer plain;
    EXPECT_NE(plain.read(networkImageCacheProvider), first.read(networkImageCacheProvider));
}

// A cache that ends while a download is on its way leaves the late answer alone.
TEST(NetworkImageCacheProvider, ADownloadAnsweredAfterTheCacheEndedIsDropped) {
    bool answered = false;
    auto cache = std::make_shared<NetworkImageCache>([&](QString) -> QCoro::Task<std::optional<QByteArray>> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        answered = true;
        co_return QByteArray("not a picture");
    });
    EXPECT_FALSE(cache->image(QStringLiteral("https://files.example/slow.png")));
    EXPECT_EQ(cache->state(QStringLiteral("https://files.example/slow.png")), NetworkImageCache::State::loading);
    cache.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 2000));
    QCoreApplication::processEvents();
}

TEST(AppImage, PlaceholderIconSizes) {
    EXPECT_DOUBLE_EQ(AppImage::placeholderIconSize(std::nullopt, 50.0), 20);
    EXPECT_DOUBLE_EQ(AppImage::placeholderIconSize(std::nullopt, std::nullopt), 32);
    EXPECT_DOUBLE_EQ(AppImage::placeholderIconSize(100.0, 60.0), 24);
}

TEST(AppLogo, VariantsAndSizes) {
    EXPECT_EQ(AppLogo::effectiveVariant(AppLogoVariant::horizontal, Brightness::dark), AppLogoVariant::whiteHorizontal);
    EXPECT_EQ(AppLogo::effectiveVariant(AppLogoVariant::standard, Brightness::dark), AppLogoVariant::white);
    EXPECT_EQ(AppLogo::effectiveVariant(AppLogoVariant::white, Brightness::light), AppLogoVariant::white);
    EXPECT_EQ(AppLogo::effectiveVariant(AppLogoVariant::horizontal, Brightness::light), AppLogoVariant::horizontal);
    EXPECT_NEAR(AppLogo::widthFor(AppLogoVariant::horizontal, 36), 111.56, 0.01);
    EXPECT_DOUBLE_EQ(AppLogo::widthFor(AppLogoVariant::standard, 36), 36);
    EXPECT_EQ(AppLogo::vectorAsset(AppLogoVariant::whiteHorizontal),
              QStringLiteral("assets/images/logo/logo-branca-horizontal.svg"));
    EXPECT_EQ(AppLogo::rasterAsset(AppLogoVariant::white), QStringLiteral("assets/images/logo/logo-branca.png"));

    QWidget dark;
    setWidgetTheme(&dark, AppTheme::darkTheme());
    auto* logo = new AppLogo(36, AppLogoVariant::horizontal, &dark);
    EXPECT_EQ(logo->shownVariant(), AppLogoVariant::whiteHorizontal);
    EXPECT_EQ(logo->sizeHint(), QSize(112, 36));
    EXPECT_EQ(toString(AppLogoVariant::whiteHorizontal), QStringLiteral("AppLogoVariant.whiteHorizontal"));
}

// A logo reads its files under the asset root of its container; one outside any container
// (or in a container given none) reads beside the program.
TEST(AppLogo, AssetsComeFromTheRootOfItsContainer) {
    const QString root = QStringLiteral("/opt/calvora/data");
    ProviderContainer container{ContainerOptions{.overrides = {programAssetRootProvider.overrideWithValue(root)}}};
    ProviderContainer plain;
    QWidget window;
    attachContainer(&window, container);
    QWidget plainWindow;
    attachContainer(&plainWindow, plain);
    QWidget bare;
    EXPECT_EQ((new AppLogo(36, AppLogoVariant::standard, &window))->assetRoot(), root);
    EXPECT_EQ((new AppLogo(36, AppLogoVariant::standard, &plainWindow))->assetRoot(),
              QCoreApplication::applicationDirPath());
    EXPECT_EQ((new AppLogo(36, AppLogoVariant::standard, &bare))->assetRoot(), QCoreApplication::applicationDirPath());
}

// The logo files ship in the data directory beside the program, each a drawing whose shape
// matches the box the logo is given (a wrong aspect would shrink or clip it).
TEST(AppLogo, EveryVariantShipsAsADrawingOfItsShape) {
    const QDir data(QDir(qEnvironmentVariable("CALVORA_BINARY_DIR")).filePath(QStringLiteral("bin/data")));
    for (const AppLogoVariant variant : {AppLogoVariant::standard, AppLogoVariant::white, AppLogoVariant::horizontal,
                                         AppLogoVariant::whiteHorizontal}) {
        SCOPED_TRACE(toString(variant).toStdString());
        QSvgRenderer drawing(data.filePath(AppLogo::vectorAsset(variant)));
        ASSERT_TRUE(drawing.isValid());
        const QRectF box = drawing.viewBoxF();
        EXPECT_NEAR(box.width() / box.height(), AppLogo::widthFor(variant, 1.0), 0.01);
    }
}

}  // namespace
}  // namespace calvora
