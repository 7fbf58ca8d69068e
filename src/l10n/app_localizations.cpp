#include "l10n/app_localizations.h"

#include "l10n/texts/text_tables.h"

#include <utility>
#include <vector>

namespace calvora {

QString TextEntry::key() const {
    QString name = QString::fromLatin1(getter);
    if (name.endsWith(u'_')) {
        name.chop(1);
    }
    return name;
}

const char16_t* TextEntry::form(TextLanguage language) const {
    switch (language) {
        case TextLanguage::Portuguese:
            return pt;
        case TextLanguage::Spanish:
            return es;
        case TextLanguage::Italian:
            return it;
        case TextLanguage::English:
            break;
    }
    return en;
}

QString TextEntry::text(TextLanguage language) const {
    return staticText(form(language));
}

AppLocalizations::AppLocalizations(Locale locale) : locale_(std::move(locale)) {
}

bool AppLocalizations::isPortuguese() const {
    return locale_.languageCode() == u"pt";
}

bool AppLocalizations::isSpanish() const {
    return locale_.languageCode() == u"es";
}

bool AppLocalizations::isItalian() const {
    return locale_.languageCode() == u"it";
}

bool AppLocalizations::isPortugueseOrSpanish() const {
    return isPortuguese() || isSpanish();
}

TextLanguage AppLocalizations::language() const {
    if (isPortuguese()) {
        return TextLanguage::Portuguese;
    }
    if (isSpanish()) {
        return TextLanguage::Spanish;
    }
    if (isItalian()) {
        return TextLanguage::Italian;
    }
    return TextLanguage::English;
}

QString AppLocalizations::pick(const char16_t* en, const char16_t* pt, const char16_t* es, const char16_t* it) const {
    return staticText(TextEntry{"", en, pt, es, it}.form(language()));
}

std::span<const TextEntry> AppLocalizations::allTexts() {
    static const std::vector<TextEntry> all = [] {
        std::vector<TextEntry> rows;
        for (const auto table : {text_tables::commonTexts(), text_tables::recordTexts(), text_tables::tradeTexts(),
                                 text_tables::coreTexts()}) {
            rows.insert(rows.end(), table.begin(), table.end());
        }
        return rows;
    }();
    return all;
}

// ---- Texts with arguments ---------------------------------------------------

namespace {

QString countText(int count) {
    return QString::number(count);
}

QString fixedText(const char16_t* literal) {
    return staticText(literal);
}

}  // namespace

QString AppLocalizations::itemsSelected(int count) const {
    const bool one = count == 1;
    return countText(count) + u' ' +
           (one ? pick(u"item selected", u"item selecionado", u"artículo seleccionado", u"articolo selezionato")
                : pick(u"items selected", u"itens selecionados", u"artículos seleccionados", u"articoli selezionati"));
}

QString AppLocalizations::quickbooksSelectedCount(int count) const {
    return countText(count) + pick(u" selected", u" selecionado(s)", u" seleccionado(s)", u" selezionati");
}

QString AppLocalizations::updatedCountItems(int count) const {
    const QString n = countText(count);
    switch (language()) {
        case TextLanguage::Portuguese:
            return n + fixedText(u" itens atualizados");
        case TextLanguage::Spanish:
            return n + fixedText(u" elementos actualizados");
        case TextLanguage::Italian:
            return n + fixedText(u" elementi aggiornati");
        case TextLanguage::English:
            break;
    }
    return fixedText(u"Updated ") + n + fixedText(u" items");
}

QString AppLocalizations::confirmBatchDelete(int count) const {
    return pick(u"Are you sure you want to delete ", u"Tem certeza que deseja excluir ",
                u"¿Estás seguro de que deseas eliminar ", u"È sicuro di voler eliminare ") +
           countText(count) + pick(u" items?", u" itens?", u" elementos?", u" elementi?");
}

QString AppLocalizations::reservedPiecesWillBeReleasedWarning(int count) const {
    const bool one = count == 1;
    const QString n = countText(count);
    QString body;
    switch (language()) {
        case TextLanguage::Portuguese:
            body = n + u' ' + fixedText(one ? u"peça reservada será liberada" : u"peças reservadas serão liberadas") +
                   fixedText(u" para o inventário.");
            break;
        case TextLanguage::Spanish:
            body = n + u' ' + fixedText(one ? u"pieza reservada será liberada" : u"piezas reservadas serán liberadas") +
                   fixedText(u" al inventario.");
            break;
        case TextLanguage::Italian:
            body = n + u' ' +
                   fixedText(one ? u"pezzo riservato sarà rilasciato" : u"pezzi riservati saranno rilasciati") +
                   fixedText(u" nell'inventario.");
            break;
        case TextLanguage::English:
            body = n + fixedText(u" reserved ") + fixedText(one ? u"piece" : u"pieces") +
                   fixedText(u" will be released back to inventory.");
            break;
    }
    return fixedText(u"\n\n\u26A0\uFE0F ") + body;
}

QString AppLocalizations::possibleDuplicatesCount(int count) const {
    if (count == 1) {
        return pick(u"1 possible duplicate", u"1 possível duplicado", u"1 posible duplicado", u"1 possibile duplicato");
    }
    return countText(count) + u' ' + possibleDuplicates();
}

QString AppLocalizations::quoteViewCount(int count) const {
    return countText(count) + u' ' +
           (count == 1 ? pick(u"view", u"visualização", u"visualización", u"visualizzazione")
                       : pick(u"views", u"visualizações", u"visualizaciones", u"visualizzazioni"));
}

QString AppLocalizations::dueDate(const QString& date) const {
    return pick(u"Due: ", u"Vencimento: ", u"Vencimiento: ", u"Scadenza: ") + date;
}

QString AppLocalizations::dueDateWithValue(const QString& date) const {
    return pick(u"Due Date: ", u"Data de Vencimento: ", u"Fecha de Vencimiento: ", u"Scadenza: ") + date;
}

QString AppLocalizations::notifDueOffset(int days) const {
    if (days == 0) {
        return pick(u"Due date", u"No vencimento", u"Al vencer", u"Alla scadenza");
    }
    // Widened before negating, so the most negative int keeps its digits.
    const qint64 wide = days;
    if (wide < 0) {
        return QString::number(-wide) + pick(u"d before", u"d antes", u"d antes", u"g prima");
    }
    return QString::number(wide) + pick(u"d after", u"d depois", u"d después", u"g dopo");
}

QString AppLocalizations::invoiceNumber(const QString& number) const {
    return pick(u"Invoice #", u"Fatura #", u"Factura #", u"Fattura #") + number;
}

QString AppLocalizations::companyDefault(const QString& name) const {
    return pick(u"Company Default (", u"Padrão da Empresa (", u"Predeterminado de la Empresa (",
                u"Predefinito Azienda (") +
           name + u')';
}

QString AppLocalizations::deleteTaxRateConfirmation(const QString& name) const {
    return pick(u"Are you sure you want to delete ", u"Tem certeza que deseja excluir ",
                u"¿Está seguro de que desea eliminar ", u"È sicuro di voler eliminare ") +
           u'"' + name + fixedText(u"\"?");
}

QString AppLocalizations::deletePaymentConfirmation(const QString& amount) const {
    return pick(u"Are you sure you want to delete the payment of ", u"Tem certeza que deseja excluir o pagamento de ",
                u"¿Está seguro de que desea eliminar el pago de ", u"Sei sicuro di voler eliminare il pagamento di ") +
           amount +
           pick(u"? This action cannot be undone.", u"? Esta ação não pode ser desfeita.",
                u"? Esta acción no se puede deshacer.", u"? Questa azione non può essere annullata.");
}

QString AppLocalizations::errorWithDetails(const QString& details) const {
    return pick(u"Error: ", u"Erro: ", u"Error: ", u"Errore: ") + details;
}

QString AppLocalizations::errorSaving(const QString& error) const {
    return pick(u"Error saving: ", u"Erro ao salvar: ", u"Error al guardar: ", u"Errore nel salvataggio: ") + error;
}

QString AppLocalizations::errorSelectingImage(const QString& error) const {
    return pick(u"Error selecting image: ", u"Erro ao selecionar imagem: ", u"Error al seleccionar la imagen: ",
                u"Errore nella selezione dell'immagine: ") +
           error;
}

QString AppLocalizations::paymentMethodDisplay(const QString& code) const {
    if (code == u"cash") {
        return paymentMethodCash();
    }
    if (code == u"check") {
        return paymentMethodCheck();
    }
    if (code == u"credit_card") {
        return paymentMethodCreditCard();
    }
    if (code == u"card") {
        return pick(u"Card", u"Cartão", u"Tarjeta", u"Carta");
    }
    if (code == u"bank_transfer") {
        return paymentMethodBankTransfer();
    }
    if (code == u"bank_account") {
        return pick(u"Bank account (ACH)", u"Conta bancária (ACH)", u"Cuenta bancaria (ACH)", u"Conto bancario (ACH)");
    }
    if (code == u"deposit") {
        return pick(u"Deposit", u"Sinal", u"Depósito", u"Acconto");
    }
    if (code == u"other") {
        return other();
    }
    return code;
}

QString AppLocalizations::methodViaQuickbooks(const QString& method) const {
    return method + fixedText(isSpanish() ? u" • vía QuickBooks" : u" • via QuickBooks");
}

// ---- Project and stone types ------------------------------------------------

namespace {

using TextGetter = QString (AppLocalizations::*)() const;

struct KeyedText {
    const char16_t* key;
    TextGetter getter;
};

// Compared in this order; the first match wins.
constexpr KeyedText kProjectTypeTexts[] = {
    {u"kitchen", &AppLocalizations::projectTypeKitchen},
    {u"bathroom", &AppLocalizations::projectTypeBathroom},
    {u"vanity", &AppLocalizations::projectTypeVanity},
    {u"fireplace", &AppLocalizations::projectTypeFireplace},
    {u"bar", &AppLocalizations::projectTypeBar},
    {u"laundry", &AppLocalizations::projectTypeLaundry},
    {u"outdoor_kitchen", &AppLocalizations::projectTypeOutdoorKitchen},
    {u"island", &AppLocalizations::projectTypeIsland},
    {u"reception", &AppLocalizations::projectTypeReception},
    {u"office", &AppLocalizations::projectTypeOffice},
    {u"shower", &AppLocalizations::projectTypeShower},
    {u"tub_surround", &AppLocalizations::projectTypeTubSurround},
    {u"backsplash", &AppLocalizations::projectTypeBacksplash},
    {u"floor", &AppLocalizations::projectTypeFloor},
    {u"wall", &AppLocalizations::projectTypeWall},
    {u"staircase", &AppLocalizations::projectTypeStaircase},
    {u"window_sill", &AppLocalizations::projectTypeWindowSill},
    {u"other", &AppLocalizations::other},
};

constexpr KeyedText kStoneTypeTexts[] = {
    {u"marble", &AppLocalizations::marble},       {u"granite", &AppLocalizations::granite},
    {u"quartz", &AppLocalizations::quartz},       {u"quartzite", &AppLocalizations::quartzite},
    {u"onyx", &AppLocalizations::onyx},           {u"travertine", &AppLocalizations::travertine},
    {u"soapstone", &AppLocalizations::soapstone}, {u"porcelain", &AppLocalizations::porcelain},
    {u"limestone", &AppLocalizations::limestone}, {u"slate", &AppLocalizations::slate},
    {u"basalt", &AppLocalizations::basalt},       {u"dolomite", &AppLocalizations::dolomite},
    {u"sintered", &AppLocalizations::sintered},
};

template <std::size_t N>
const KeyedText* findKeyedText(const QString& key, const KeyedText (&table)[N]) {
    for (const KeyedText& row : table) {
        if (key == QStringView(row.key)) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

QString AppLocalizations::translateProjectType(const QString& name, bool isSystem) const {
    if (!isSystem) {
        return name;
    }
    if (const KeyedText* row = findKeyedText(name, kProjectTypeTexts)) {
        return (this->*row->getter)();
    }
    return name;
}

QString AppLocalizations::translateStoneType(const QString& key) const {
    if (const KeyedText* row = findKeyedText(key.toLower(), kStoneTypeTexts)) {
        return (this->*row->getter)();
    }
    if (key.isEmpty()) {
        return key;
    }
    return key.left(1).toUpper() + key.mid(1).toLower();
}

}  // namespace calvora
