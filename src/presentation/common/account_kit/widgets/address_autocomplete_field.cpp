#include "presentation/common/account_kit/widgets/address_autocomplete_field.h"

#include "core/async/detach.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

namespace calvora {

AddressAutocompleteField::AddressAutocompleteField(const QString& label, Suggest suggest, TimerSource& timers,
                                                   QWidget* parent)
    : FormTextField(label, AppIcon::home, 1, parent), suggest_(std::move(suggest)), timers_(&timers) {
    model_ = new QStringListModel(this);
    completer_ = new QCompleter(model_, this);
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    completer_->setWidget(input());
    connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& index) { choose(index.row()); });
    connect(this, &FormTextField::textEdited, this, [this](const QString& text) { schedule(text); });
}

AddressAutocompleteField::~AddressAutocompleteField() {
    *alive_ = false;
    debounce_.cancel();
}

void AddressAutocompleteField::schedule(const QString& text) {
    debounce_.cancel();
    ++generation_;
    if (text.trimmed().size() < kMinimumQuery || !suggest_) {
        suggestions_.clear();
        model_->setStringList({});
        completer_->popup()->hide();
        return;
    }
    const quint64 generation = generation_;
    std::weak_ptr<bool> alive = alive_;
    debounce_ = timers_->start(kDebounce, [this, alive, generation] {
        if (auto living = alive.lock(); living && *living) {
            detach(fetch(this->text(), generation), "address suggestions");
        }
    });
}

QCoro::Task<> AddressAutocompleteField::fetch(QString query, quint64 generation) {
    std::weak_ptr<bool> alive = alive_;
    QCoro::Task<QList<AddressDetails>> asking = suggest_(query);
    QList<AddressDetails> found;
    try {
        found = co_await asking;
    } catch (...) {
        found.clear();
    }
    auto living = alive.lock();
    if (!living || !*living || generation != generation_) {
        co_return;
    }
    suggestions_ = found;
    QStringList lines;
    for (const AddressDetails& details : suggestions_) {
        lines.append(details.formattedAddress.value_or(details.street.value_or(QString())));
    }
    model_->setStringList(lines);
    if (!lines.isEmpty() && input()->hasFocus()) {
        completer_->complete();
    } else {
        completer_->popup()->hide();
    }
}

void AddressAutocompleteField::choose(int index) {
    if (index < 0 || index >= suggestions_.size()) {
        return;
    }
    const AddressDetails details = suggestions_[index];
    completer_->popup()->hide();
    emit addressSelected(details);
}

}  // namespace calvora
