#include "l10n/app_localizations.h"
#include "l10n/text_checks.h"

#include <gtest/gtest.h>

#include <QSet>

#include <climits>
#include <functional>

using namespace calvora;

namespace {

AppLocalizations catalogueFor(const char* language, const char* country = "") {
    return AppLocalizations(Locale(QString::fromLatin1(language), QString::fromLatin1(country)));
}

const AppLocalizations& english() {
    static const AppLocalizations l = catalogueFor("en", "US");
    return l;
}
const AppLocalizations& portuguese() {
    static const AppLocalizations l = catalogueFor("pt", "BR");
    return l;
}
const AppLocalizations& spanish() {
    static const AppLocalizations l = catalogueFor("es", "ES");
    return l;
}
const AppLocalizations& italian() {
    static const AppLocalizations l = catalogueFor("it", "IT");
    return l;
}

struct GetterRow {
    const char* name;
    QString (AppLocalizations::*getter)() const;
};

// Every getter of the catalogue, in table order, straight from the text rows.
const GetterRow kAllGetters[] = {
#define CALVORA_TEXT(getter, en, pt, es, it) {#getter, &AppLocalizations::getter},
#include "l10n/texts/common_texts.inc"
#include "l10n/texts/record_texts.inc"
#include "l10n/texts/trade_texts.inc"
#include "l10n/texts/core_texts.inc"
#undef CALVORA_TEXT
};

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

}  // namespace

TEST(AppLocalizationsCatalogue, EveryGetterAnswersItsTableRowInEachLanguage) {
    const auto table = AppLocalizations::allTexts();
    ASSERT_EQ(table.size(), std::size(kAllGetters));
    const struct {
        const AppLocalizations* catalogue;
        TextLanguage language;
    } languages[] = {{&english(), TextLanguage::English},
                     {&portuguese(), TextLanguage::Portuguese},
                     {&spanish(), TextLanguage::Spanish},
                     {&italian(), TextLanguage::Italian}};
    for (std::size_t i = 0; i < table.size(); ++i) {
        ASSERT_STREQ(table[i].getter, kAllGetters[i].name);
        for (const auto& [catalogue, language] : languages) {
            const QString text = (catalogue->*kAllGetters[i].getter)();
            EXPECT_FALSE(text.isEmpty()) << kAllGetters[i].name;
            EXPECT_EQ(text, table[i].text(language)) << kAllGetters[i].name;
        }
    }
}

TEST(AppLocalizationsCatalogue, HoldsEveryKeyOnceWithSoundTranslations) {
    const QStringList problems = findTextProblems(AppLocalizations::allTexts());
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    // The shared groups, the core texts and the keys named by other areas.
    EXPECT_GE(AppLocalizations::allTexts().size(), 800u);
}

TEST(AppLocalizationsCatalogue, KeywordKeysKeepTheirKeyName) {
    QSet<QString> keys;
    for (const TextEntry& entry : AppLocalizations::allTexts()) {
        keys.insert(entry.key());
    }
    for (const char* key : {"delete", "default", "export", "signed", "template", "final"}) {
        EXPECT_TRUE(keys.contains(QString::fromLatin1(key))) << key;
    }
    EXPECT_EQ(english().delete_(), u"Delete");
    EXPECT_EQ(portuguese().default_(), u8("PADRÃO"));
    EXPECT_EQ(spanish().default_(), u8("ESTÁNDAR"));
    EXPECT_EQ(spanish().defaultBadge(), u"PREDETERMINADO");
    EXPECT_EQ(italian().export_(), u"Esporta");
    EXPECT_EQ(english().final(), u"Final");
}

TEST(AppLocalizationsLanguage, ChoosesByLanguageOnlyWithEnglishFallback) {
    enum Expected { En, Pt, Es, It };
    const struct {
        const char* language;
        const char* country;
        Expected expected;
    } cases[] = {
        {"pt", "BR", Pt}, {"pt", "PT", Pt}, {"pt", "", Pt},   {"es", "ES", Es}, {"es", "MX", Es},
        {"it", "IT", It}, {"it", "CH", It}, {"en", "US", En}, {"en", "GB", En}, {"fr", "", En},
        {"fr", "FR", En}, {"iw", "", En},   {"PT", "BR", En},  // language codes are compared as given
    };
    for (const auto& c : cases) {
        const AppLocalizations l = catalogueFor(c.language, c.country);
        const QString where = QString::fromLatin1(c.language) + u'_' + QString::fromLatin1(c.country);
        EXPECT_EQ(l.isPortuguese(), c.expected == Pt) << where.toStdString();
        EXPECT_EQ(l.isSpanish(), c.expected == Es) << where.toStdString();
        EXPECT_EQ(l.isItalian(), c.expected == It) << where.toStdString();
        EXPECT_EQ(l.isPortugueseOrSpanish(), c.expected == Pt || c.expected == Es) << where.toStdString();
        const QStringView expectedSave = c.expected == Pt   ? u"Salvar"
                                         : c.expected == Es ? u"Guardar"
                                         : c.expected == It ? u"Salva"
                                                            : u"Save";
        EXPECT_EQ(l.save(), expectedSave) << where.toStdString();
    }
    // The withdrawn code is read as Hebrew, which has no texts of its own.
    EXPECT_EQ(catalogueFor("iw").locale().languageCode(), u"he");
}

TEST(AppLocalizationsTexts, TradeAndLocalFormsAreKept) {
    EXPECT_EQ(portuguese().mitered(), u"Mitered");
    EXPECT_EQ(portuguese().miteredEdge(), u8("Borda Meia-Esquadria"));
    EXPECT_EQ(portuguese().backsplash(), u8("Rodapé"));
    EXPECT_EQ(spanish().backsplash(), u8("Zócalo"));
    EXPECT_EQ(italian().backsplash(), u"Paraschizzi");
    for (const AppLocalizations* l : {&english(), &portuguese(), &spanish(), &italian()}) {
        EXPECT_EQ(l->splash(), u"Splash");
    }
    EXPECT_EQ(portuguese().timeagoLocale(), u"pt_BR");
    EXPECT_EQ(spanish().timeagoLocale(), u"es");
    EXPECT_EQ(italian().timeagoLocale(), u"it");
    EXPECT_EQ(english().timeagoLocale(), u"en");
    EXPECT_EQ(english().sqm(), u"sq m");
    EXPECT_EQ(portuguese().sqm(), u8("m²"));
    EXPECT_EQ(spanish().sqm(), u8("m²"));
    EXPECT_EQ(italian().sqm(), u8("m²"));
    EXPECT_EQ(english().sqft(), u"sq ft");
    EXPECT_EQ(italian().sqft(), u"sq ft");
    EXPECT_EQ(portuguese().taxId(), u"CNPJ / CPF");
    EXPECT_EQ(portuguese().zipCode(), u"CEP");
    EXPECT_EQ(portuguese().inventoryFiles(), u"Estoque");
    EXPECT_EQ(portuguese().permGroupInventory(), u8("Inventário"));
    EXPECT_EQ(portuguese().template_(), u8("Medição"));
    EXPECT_EQ(italian().open(), u"Apri");
    EXPECT_EQ(italian().bold(), u"Grassetto");
    EXPECT_EQ(spanish().italic(), u"Cursiva");
    EXPECT_EQ(italian().paymentMethodCreditCard(), u"Carta di credito");
    EXPECT_EQ(portuguese().paymentMethodBankTransfer(), u8("Transferência Bancária"));
}

namespace {

struct ArgumentCase {
    const char* label;
    const AppLocalizations& (*catalogue)();
    std::function<QString(const AppLocalizations&)> call;
    const char* expected;  // UTF-8
};

const ArgumentCase kArgumentCases[] = {
    {"itemsSelected 0", english, [](auto& l) { return l.itemsSelected(0); }, "0 items selected"},
    {"itemsSelected 1", english, [](auto& l) { return l.itemsSelected(1); }, "1 item selected"},
    {"itemsSelected pt 1", portuguese, [](auto& l) { return l.itemsSelected(1); }, "1 item selecionado"},
    {"itemsSelected pt 2", portuguese, [](auto& l) { return l.itemsSelected(2); }, "2 itens selecionados"},
    {"itemsSelected es 3", spanish, [](auto& l) { return l.itemsSelected(3); }, "3 artículos seleccionados"},
    {"itemsSelected it 1", italian, [](auto& l) { return l.itemsSelected(1); }, "1 articolo selezionato"},
    {"itemsSelected -1", english, [](auto& l) { return l.itemsSelected(-1); }, "-1 items selected"},

    {"quickbooksSelectedCount", english, [](auto& l) { return l.quickbooksSelectedCount(3); }, "3 selected"},
    {"quickbooksSelectedCount pt", portuguese, [](auto& l) { return l.quickbooksSelectedCount(1); },
     "1 selecionado(s)"},
    {"quickbooksSelectedCount es", spanish, [](auto& l) { return l.quickbooksSelectedCount(2); }, "2 seleccionado(s)"},
    {"quickbooksSelectedCount it", italian, [](auto& l) { return l.quickbooksSelectedCount(1); }, "1 selezionati"},

    {"updatedCountItems", english, [](auto& l) { return l.updatedCountItems(4); }, "Updated 4 items"},
    {"updatedCountItems pt", portuguese, [](auto& l) { return l.updatedCountItems(4); }, "4 itens atualizados"},
    {"updatedCountItems es", spanish, [](auto& l) { return l.updatedCountItems(4); }, "4 elementos actualizados"},
    {"updatedCountItems it", italian, [](auto& l) { return l.updatedCountItems(4); }, "4 elementi aggiornati"},

    {"confirmBatchDelete", english, [](auto& l) { return l.confirmBatchDelete(1); },
     "Are you sure you want to delete 1 items?"},
    {"confirmBatchDelete pt", portuguese, [](auto& l) { return l.confirmBatchDelete(12); },
     "Tem certeza que deseja excluir 12 itens?"},
    {"confirmBatchDelete es", spanish, [](auto& l) { return l.confirmBatchDelete(2); },
     "¿Estás seguro de que deseas eliminar 2 elementos?"},
    {"confirmBatchDelete it", italian, [](auto& l) { return l.confirmBatchDelete(2); },
     "È sicuro di voler eliminare 2 elementi?"},

    {"reservedPieces 1", english, [](auto& l) { return l.reservedPiecesWillBeReleasedWarning(1); },
     "\n\n\u26A0\uFE0F 1 reserved piece will be released back to inventory."},
    {"reservedPieces 0", english, [](auto& l) { return l.reservedPiecesWillBeReleasedWarning(0); },
     "\n\n\u26A0\uFE0F 0 reserved pieces will be released back to inventory."},
    {"reservedPieces pt 1", portuguese, [](auto& l) { return l.reservedPiecesWillBeReleasedWarning(1); },
     "\n\n\u26A0\uFE0F 1 peça reservada será liberada para o inventário."},
    {"reservedPieces pt 3", portuguese, [](auto& l) { return l.reservedPiecesWillBeReleasedWarning(3); },
     "\n\n\u26A0\uFE0F 3 peças reservadas serão liberadas para o inventário."},
    {"reservedPieces es 2", spanish, [](auto& l) { return l.reservedPiecesWillBeReleasedWarning(2); },
     "\n\n\u26A0\uFE0F 2 piezas reservadas serán liberadas al inventario."},
    {"reservedPieces it 1", italian, [](auto& l) { return l.reservedPiecesWillBeReleasedWarning(1); },
     "\n\n\u26A0\uFE0F 1 pezzo riservato sarà rilasciato nell'inventario."},
    {"reservedPieces it 2", italian, [](auto& l) { return l.reservedPiecesWillBeReleasedWarning(2); },
     "\n\n\u26A0\uFE0F 2 pezzi riservati saranno rilasciati nell'inventario."},

    {"possibleDuplicatesCount 0", english, [](auto& l) { return l.possibleDuplicatesCount(0); },
     "0 possible duplicates"},
    {"possibleDuplicatesCount 1", english, [](auto& l) { return l.possibleDuplicatesCount(1); },
     "1 possible duplicate"},
    {"possibleDuplicatesCount pt 1", portuguese, [](auto& l) { return l.possibleDuplicatesCount(1); },
     "1 possível duplicado"},
    {"possibleDuplicatesCount pt 4", portuguese, [](auto& l) { return l.possibleDuplicatesCount(4); },
     "4 possíveis duplicados"},
    {"possibleDuplicatesCount es 1", spanish, [](auto& l) { return l.possibleDuplicatesCount(1); },
     "1 posible duplicado"},
    {"possibleDuplicatesCount it 7", italian, [](auto& l) { return l.possibleDuplicatesCount(7); },
     "7 possibili duplicati"},

    {"quoteViewCount 1", english, [](auto& l) { return l.quoteViewCount(1); }, "1 view"},
    {"quoteViewCount 0", english, [](auto& l) { return l.quoteViewCount(0); }, "0 views"},
    {"quoteViewCount pt 2", portuguese, [](auto& l) { return l.quoteViewCount(2); }, "2 visualizações"},
    {"quoteViewCount es 1", spanish, [](auto& l) { return l.quoteViewCount(1); }, "1 visualización"},
    {"quoteViewCount it 1", italian, [](auto& l) { return l.quoteViewCount(1); }, "1 visualizzazione"},
    {"quoteViewCount it 5", italian, [](auto& l) { return l.quoteViewCount(5); }, "5 visualizzazioni"},

    {"dueDate", english, [](auto& l) { return l.dueDate(u8("03/04")); }, "Due: 03/04"},
    {"dueDate pt", portuguese, [](auto& l) { return l.dueDate(u8("03/04")); }, "Vencimento: 03/04"},
    {"dueDate es", spanish, [](auto& l) { return l.dueDate(u8("03/04")); }, "Vencimiento: 03/04"},
    {"dueDate it", italian, [](auto& l) { return l.dueDate(u8("03/04")); }, "Scadenza: 03/04"},
    {"dueDateWithValue", english, [](auto& l) { return l.dueDateWithValue(u8("May 2")); }, "Due Date: May 2"},
    {"dueDateWithValue pt", portuguese, [](auto& l) { return l.dueDateWithValue(u8("2 mai")); },
     "Data de Vencimento: 2 mai"},
    {"dueDateWithValue es", spanish, [](auto& l) { return l.dueDateWithValue(u8("2 may")); },
     "Fecha de Vencimiento: 2 may"},
    {"dueDateWithValue it", italian, [](auto& l) { return l.dueDateWithValue(u8("2 mag")); }, "Scadenza: 2 mag"},

    {"notifDueOffset 0", english, [](auto& l) { return l.notifDueOffset(0); }, "Due date"},
    {"notifDueOffset pt 0", portuguese, [](auto& l) { return l.notifDueOffset(0); }, "No vencimento"},
    {"notifDueOffset es 0", spanish, [](auto& l) { return l.notifDueOffset(0); }, "Al vencer"},
    {"notifDueOffset it 0", italian, [](auto& l) { return l.notifDueOffset(0); }, "Alla scadenza"},
    {"notifDueOffset -3", english, [](auto& l) { return l.notifDueOffset(-3); }, "3d before"},
    {"notifDueOffset it -3", italian, [](auto& l) { return l.notifDueOffset(-3); }, "3g prima"},
    {"notifDueOffset pt -7", portuguese, [](auto& l) { return l.notifDueOffset(-7); }, "7d antes"},
    {"notifDueOffset es -1", spanish, [](auto& l) { return l.notifDueOffset(-1); }, "1d antes"},
    {"notifDueOffset 2", english, [](auto& l) { return l.notifDueOffset(2); }, "2d after"},
    {"notifDueOffset pt 2", portuguese, [](auto& l) { return l.notifDueOffset(2); }, "2d depois"},
    {"notifDueOffset es 14", spanish, [](auto& l) { return l.notifDueOffset(14); }, "14d después"},
    {"notifDueOffset it 2", italian, [](auto& l) { return l.notifDueOffset(2); }, "2g dopo"},
    {"notifDueOffset INT_MIN", english, [](auto& l) { return l.notifDueOffset(INT_MIN); }, "2147483648d before"},

    {"invoiceNumber", english, [](auto& l) { return l.invoiceNumber(u8("1042")); }, "Invoice #1042"},
    {"invoiceNumber pt", portuguese, [](auto& l) { return l.invoiceNumber(u8("1042")); }, "Fatura #1042"},
    {"invoiceNumber es", spanish, [](auto& l) { return l.invoiceNumber(u8("1042")); }, "Factura #1042"},
    {"invoiceNumber it", italian, [](auto& l) { return l.invoiceNumber(u8("1042")); }, "Fattura #1042"},

    {"companyDefault", english, [](auto& l) { return l.companyDefault(u8("Sales 7%")); }, "Company Default (Sales 7%)"},
    {"companyDefault pt", portuguese, [](auto& l) { return l.companyDefault(u8("ICMS")); }, "Padrão da Empresa (ICMS)"},
    {"companyDefault es", spanish, [](auto& l) { return l.companyDefault(u8("IVA")); },
     "Predeterminado de la Empresa (IVA)"},
    {"companyDefault it", italian, [](auto& l) { return l.companyDefault(u8("IVA")); }, "Predefinito Azienda (IVA)"},

    {"deleteTaxRateConfirmation", english, [](auto& l) { return l.deleteTaxRateConfirmation(u8("State tax")); },
     "Are you sure you want to delete \"State tax\"?"},
    {"deleteTaxRateConfirmation pt", portuguese, [](auto& l) { return l.deleteTaxRateConfirmation(u8("ISS")); },
     "Tem certeza que deseja excluir \"ISS\"?"},
    {"deleteTaxRateConfirmation es", spanish, [](auto& l) { return l.deleteTaxRateConfirmation(u8("IVA")); },
     "¿Está seguro de que desea eliminar \"IVA\"?"},
    {"deleteTaxRateConfirmation it", italian, [](auto& l) { return l.deleteTaxRateConfirmation(u8("IVA")); },
     "È sicuro di voler eliminare \"IVA\"?"},

    {"deletePaymentConfirmation", english, [](auto& l) { return l.deletePaymentConfirmation(u8("$1,250.00")); },
     "Are you sure you want to delete the payment of $1,250.00? This action cannot be undone."},
    {"deletePaymentConfirmation pt", portuguese, [](auto& l) { return l.deletePaymentConfirmation(u8("R$ 300,00")); },
     "Tem certeza que deseja excluir o pagamento de R$ 300,00? Esta ação não pode ser "
     "desfeita."},
    {"deletePaymentConfirmation es", spanish, [](auto& l) { return l.deletePaymentConfirmation(u8("300,00 €")); },
     "¿Está seguro de que desea eliminar el pago de 300,00 €? Esta acción no se puede "
     "deshacer."},
    {"deletePaymentConfirmation it", italian, [](auto& l) { return l.deletePaymentConfirmation(u8("300,00 €")); },
     "Sei sicuro di voler eliminare il pagamento di 300,00 €? Questa azione non può essere "
     "annullata."},

    {"errorWithDetails", english, [](auto& l) { return l.errorWithDetails(u8("timeout")); }, "Error: timeout"},
    {"errorWithDetails pt", portuguese, [](auto& l) { return l.errorWithDetails(u8("timeout")); }, "Erro: timeout"},
    {"errorWithDetails es", spanish, [](auto& l) { return l.errorWithDetails(u8("timeout")); }, "Error: timeout"},
    {"errorWithDetails it", italian, [](auto& l) { return l.errorWithDetails(u8("timeout")); }, "Errore: timeout"},
    {"errorSaving", english, [](auto& l) { return l.errorSaving(u8("x")); }, "Error saving: x"},
    {"errorSaving pt", portuguese, [](auto& l) { return l.errorSaving(u8("x")); }, "Erro ao salvar: x"},
    {"errorSaving es", spanish, [](auto& l) { return l.errorSaving(u8("x")); }, "Error al guardar: x"},
    {"errorSaving it", italian, [](auto& l) { return l.errorSaving(u8("x")); }, "Errore nel salvataggio: x"},
    {"errorSelectingImage", english, [](auto& l) { return l.errorSelectingImage(u8("x")); },
     "Error selecting image: x"},
    {"errorSelectingImage pt", portuguese, [](auto& l) { return l.errorSelectingImage(u8("x")); },
     "Erro ao selecionar imagem: x"},
    {"errorSelectingImage es", spanish, [](auto& l) { return l.errorSelectingImage(u8("x")); },
     "Error al seleccionar la imagen: x"},
    {"errorSelectingImage it", italian, [](auto& l) { return l.errorSelectingImage(u8("x")); },
     "Errore nella selezione dell'immagine: x"},

    {"paymentMethodDisplay cash", english, [](auto& l) { return l.paymentMethodDisplay(u8("cash")); }, "Cash"},
    {"paymentMethodDisplay pt cash", portuguese, [](auto& l) { return l.paymentMethodDisplay(u8("cash")); },
     "Dinheiro"},
    {"paymentMethodDisplay it check", italian, [](auto& l) { return l.paymentMethodDisplay(u8("check")); }, "Assegno"},
    {"paymentMethodDisplay es credit_card", spanish, [](auto& l) { return l.paymentMethodDisplay(u8("credit_card")); },
     "Tarjeta de Crédito"},
    {"paymentMethodDisplay pt card", portuguese, [](auto& l) { return l.paymentMethodDisplay(u8("card")); }, "Cartão"},
    {"paymentMethodDisplay it card", italian, [](auto& l) { return l.paymentMethodDisplay(u8("card")); }, "Carta"},
    {"paymentMethodDisplay it bank_transfer", italian,
     [](auto& l) { return l.paymentMethodDisplay(u8("bank_transfer")); }, "Bonifico bancario"},
    {"paymentMethodDisplay bank_account", english, [](auto& l) { return l.paymentMethodDisplay(u8("bank_account")); },
     "Bank account (ACH)"},
    {"paymentMethodDisplay es bank_account", spanish,
     [](auto& l) { return l.paymentMethodDisplay(u8("bank_account")); }, "Cuenta bancaria (ACH)"},
    {"paymentMethodDisplay pt deposit", portuguese, [](auto& l) { return l.paymentMethodDisplay(u8("deposit")); },
     "Sinal"},
    {"paymentMethodDisplay it deposit", italian, [](auto& l) { return l.paymentMethodDisplay(u8("deposit")); },
     "Acconto"},
    {"paymentMethodDisplay es other", spanish, [](auto& l) { return l.paymentMethodDisplay(u8("other")); }, "Otro"},
    {"paymentMethodDisplay pt Cash", portuguese, [](auto& l) { return l.paymentMethodDisplay(u8("Cash")); }, "Cash"},
    {"paymentMethodDisplay empty", portuguese, [](auto& l) { return l.paymentMethodDisplay(QString()); }, ""},
    {"paymentMethodDisplay unknown", english, [](auto& l) { return l.paymentMethodDisplay(u8("pix")); }, "pix"},

    {"methodViaQuickbooks", english, [](auto& l) { return l.methodViaQuickbooks(u8("Cash")); },
     "Cash • via QuickBooks"},
    {"methodViaQuickbooks pt", portuguese, [](auto& l) { return l.methodViaQuickbooks(u8("Dinheiro")); },
     "Dinheiro • via QuickBooks"},
    {"methodViaQuickbooks es", spanish, [](auto& l) { return l.methodViaQuickbooks(u8("Efectivo")); },
     "Efectivo • vía QuickBooks"},
    {"methodViaQuickbooks it", italian, [](auto& l) { return l.methodViaQuickbooks(u8("Contanti")); },
     "Contanti • via QuickBooks"},
};

}  // namespace

TEST(AppLocalizationsTexts, TextsWithArgumentsInEachLanguage) {
    for (const ArgumentCase& c : kArgumentCases) {
        EXPECT_EQ(c.call(c.catalogue()), u8(c.expected)) << c.label;
    }
}

TEST(AppLocalizationsTexts, TranslatesSystemProjectTypesOnly) {
    EXPECT_EQ(spanish().translateProjectType(u8("kitchen"), false), u"kitchen");
    EXPECT_EQ(spanish().translateProjectType(u8("kitchen"), true), u"Cocina");
    EXPECT_EQ(english().translateProjectType(u8("Kitchen"), true), u"Kitchen");
    EXPECT_EQ(portuguese().translateProjectType(u8("outdoor_kitchen"), true), u8("Área Gourmet"));
    EXPECT_EQ(italian().translateProjectType(u8("window_sill"), true), u"Davanzale");
    EXPECT_EQ(portuguese().translateProjectType(u8("other"), true), u"Outro");
    EXPECT_EQ(english().translateProjectType(u8("tub_surround"), true), u"Tub Surround");
    EXPECT_EQ(english().translateProjectType(u8("sauna"), true), u"sauna");
    EXPECT_EQ(english().translateProjectType(QString(), true), QString());
}

TEST(AppLocalizationsTexts, TranslatesStoneTypesIgnoringCase) {
    EXPECT_EQ(portuguese().translateStoneType(u8("MARBLE")), u8("Mármore"));
    EXPECT_EQ(spanish().translateStoneType(u8("Quartzite")), u"Cuarcita");
    EXPECT_EQ(italian().translateStoneType(u8("granite")), u"Granito");
    EXPECT_EQ(english().translateStoneType(u8("sintered")), u"Sintered");
    EXPECT_EQ(portuguese().translateStoneType(u8("onyx")), u8("Ônix"));
    EXPECT_EQ(english().translateStoneType(QString()), QString());
    EXPECT_EQ(english().translateStoneType(u8("quartz_premium")), u"Quartz_premium");
    EXPECT_EQ(english().translateStoneType(u8("ULTRA_COMPACT")), u"Ultra_compact");
    EXPECT_EQ(portuguese().translateStoneType(u8("ultra_compact")), u"Ultra_compact");
}
