#pragma once

// The welcome tour a fabricator sees once, after creating the first company
// ("/fabricator-onboarding"): five intro pages, the feature picker, the modules page and the
// ready page with what was picked — eight pages in all. Completing it (Skip anywhere, the
// main button on the last page, or a pick of the "What you picked" list) saves the feature
// interests and the modules switched off, marks the tour done on this device and goes to the
// route of postSignInRoute, with the main button's "/projects/create" or the pick's route
// pushed on top.
#include "presentation/features/onboarding/utils/feature_interest_catalog.h"
#include "presentation/common/account_kit/widgets/page_kit.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace calvora {

class ToggleSwitch;

// One intro page of the tour, built from the texts on each build.
struct FabricatorOnboardingStep {
    AppIcon icon;
    QColor accent;
    QString title;
    QString description;
    QStringList features;
};

// The six steps in order: welcome, clients, board, drawing, quotes, ready.
QList<FabricatorOnboardingStep> fabricatorOnboardingSteps(const AppLocalizations& l10n);

class FabricatorOnboardingScreen : public ContainerPage {
    Q_OBJECT
public:
    static constexpr int kPageCount = 8;

    explicit FabricatorOnboardingScreen(QWidget* parent = nullptr);

    int currentPage() const;
    // "3 / 8"
    QString counterText() const;
    // The picked feature keys in the order they were picked.
    QStringList picks() const { return picks_; }
    // The modules switched off, in the order they were switched off.
    QStringList disabledModules() const { return disabledModules_; }

    // Views, for tests.
    QToolButton* backButton() const { return back_; }
    QPushButton* skipButton() const { return skip_; }
    BusyButton* mainButton() const { return main_; }
    PageSlider* pages() const { return slider_; }
    PageDots* dots() const { return dots_; }
    // The feature tile of a key, the module switch of a key, the "What you picked" rows.
    SelectableCard* featureTile(const QString& key) const;
    ToggleSwitch* moduleSwitch(const QString& key) const;
    QList<SelectableCard*> pickRows() const { return pickRows_; }
    QWidget* picksBlock() const { return picksBlock_; }

protected:
    void start(ProviderContainer& container) override;
    void restyle(const AppThemeData& theme) override;

private:
    void buildPages();
    QWidget* buildStepPage(const FabricatorOnboardingStep& step, bool last);
    QVBoxLayout* startChoicePage(QWidget* content, const QString& titleText, const QString& subtitleText);
    QWidget* buildFeaturePicker();
    QWidget* buildModulesPage();
    void rebuildPicks();
    void onPageChanged(int index);
    void previousPage();
    void nextPage();
    void toggleFeature(const QString& key);
    QCoro::Task<> completeOnboarding(std::optional<QString> thenPush);
    QCoro::Task<> saveFeatureInterests(ProviderContainer& state);
    QCoro::Task<> saveDisabledModules(ProviderContainer& state);
    void refreshTiles();

    QStringList picks_;
    bool seeded_ = false;
    QStringList initialDisabledModules_;
    QStringList disabledModules_;
    bool completing_ = false;

    QToolButton* back_ = nullptr;
    QWidget* backSpacer_ = nullptr;
    QLabel* counter_ = nullptr;
    QPushButton* skip_ = nullptr;
    PageSlider* slider_ = nullptr;
    PageDots* dots_ = nullptr;
    BusyButton* main_ = nullptr;
    QList<QPair<QString, SelectableCard*>> tiles_;
    QList<QPair<QString, ToggleSwitch*>> switches_;
    QWidget* picksBlock_ = nullptr;
    QVBoxLayout* picksList_ = nullptr;
    QList<SelectableCard*> pickRows_;
    TextStyles styles_;
};

}  // namespace calvora
