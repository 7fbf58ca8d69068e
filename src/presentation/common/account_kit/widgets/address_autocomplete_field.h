#pragma once

// A street address field that offers address suggestions while the user types (after a
// pause of 500 ms, at least three characters) in a list under the field; choosing one hands
// its AddressDetails to the owner, which decides what goes into which field (the street
// field's text included). Suggestions that fail or come back empty show nothing.
#include "core/async/timer_source.h"
#include "data/models/crm/address_details.h"
#include "presentation/common/account_kit/widgets/form_text_field.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>

class QCompleter;
class QStringListModel;

namespace calvora {

class AddressAutocompleteField : public FormTextField {
    Q_OBJECT
public:
    using Suggest = std::function<QCoro::Task<QList<AddressDetails>>(QString query)>;

    static constexpr Milliseconds kDebounce{500};
    static constexpr int kMinimumQuery = 3;

    AddressAutocompleteField(const QString& label, Suggest suggest, TimerSource& timers, QWidget* parent = nullptr);
    ~AddressAutocompleteField() override;

    // The suggestions on show, best first.
    const QList<AddressDetails>& suggestions() const { return suggestions_; }
    // Chooses the suggestion at `index` as the user would.
    void choose(int index);

signals:
    void addressSelected(const AddressDetails& details);

private:
    void schedule(const QString& text);
    QCoro::Task<> fetch(QString query, quint64 generation);

    Suggest suggest_;
    TimerSource* timers_;
    TimerHandle debounce_;
    QCompleter* completer_ = nullptr;
    QStringListModel* model_ = nullptr;
    QList<AddressDetails> suggestions_;
    quint64 generation_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace calvora
