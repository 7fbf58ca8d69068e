#pragma once

// The company's one set of document settings (QuotePdfSettings): colours, type sizes, page
// and logo layout of the quote and invoice PDF, the sections and lines it prints, its
// custom texts, style overrides of named document elements (PdfElementStyle), and the
// company-wide defaults that new drawings, new pieces, exports, quote building and the
// slab layout take from the same record.
//
// A default-constructed QuotePdfSettings is the built-in default settings, and so is the
// record read from an empty JSON object. The record checks no ranges. Colours are "#" and
// six hexadecimal digits (hexToInt makes a colour of them); sizes, margins and logo
// dimensions are PDF points; font sizes whole points.
#include "data/models/quote/quote_record_rules.h"

#include <QString>

#include <optional>

namespace calvora {

// The style override of one named element; a null property keeps the element's own.
struct PdfElementStyle {
    std::optional<QString> fontFamily;  // null: the settings' fontFamily
    std::optional<double> fontSize;
    std::optional<QString> fontColor;
    std::optional<bool> isBold;
    std::optional<bool> isItalic;
    bool visible = true;  // false leaves the element out
    std::optional<QString> textOverride;

    static PdfElementStyle fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(PdfElementStyle);
    static constexpr std::string_view recordName = "PdfElementStyle";
    static constexpr auto fields() {
        using R = PdfElementStyle;
        return std::tuple{
            field("font_family", &R::fontFamily),     field("font_size", &R::fontSize),
            field("font_color", &R::fontColor),       field("is_bold", &R::isBold),
            field("is_italic", &R::isItalic),         field("visible", &R::visible),
            field("text_override", &R::textOverride),
        };
    }
};

// The element names in use: "logo", "company_name", "company_info", "quote_badge",
// "bill_to", "project_info", "valid_until", "table_header", "table_items", "totals",
// "notes", "terms", "thank_you", "footer", "drawing". Other keys are kept and have no effect.
using PdfElementStyles = OrderedMap<QString, PdfElementStyle>;

// The element-style map: null, an array or any value that is not an object gives the empty
// map; an object gives one style per member (each member must be an object the style
// reader accepts, else the read fails).
PdfElementStyles elementStylesFromJson(const Json& value);

struct QuotePdfSettings {
    QString primaryColor = QStringLiteral("#586F7D");
    QString accentColor = QStringLiteral("#4A7C59");
    QString textColor = QStringLiteral("#212121");
    QString headerBgColor = QStringLiteral("#F5F5F5");
    QString tableHeaderColor = QStringLiteral("#E0E0E0");
    QString borderColor = QStringLiteral("#BDBDBD");
    QString fontFamily = QStringLiteral("helvetica");  // "helvetica", "times" or "courier"
    qint64 headerFontSize = 20;
    qint64 bodyFontSize = 10;
    qint64 footerFontSize = 8;
    double logoWidth = 80.0;
    double logoHeight = 80.0;
    QString logoPosition = QStringLiteral("left");  // "left", "center" or "right"
    double marginSize = 40.0;
    double headerBottomMargin = 20.0;
    double footerTopMargin = 20.0;
    QString pageFormat = QStringLiteral("a4");  // "a4" or "letter"
    bool showLogo = true;
    bool showCompanyAddress = true;
    bool showCompanyContacts = true;
    bool showCompanyPhone = true;
    bool showCompanyEmail = true;
    bool showClientInfo = true;
    bool showAccountContact = true;
    bool showProjectInfo = true;
    bool showProjectAddress = true;
    bool showProjectDescription = true;
    bool projectDescriptionInNotesBox = false;
    bool showNotes = true;
    bool showValidUntil = true;
    bool showFooter = true;
    bool showPageNumbers = true;
    bool showPortalQrCode = true;
    bool showSalesperson = true;
    bool showAssignedUser = true;
    bool showPurchaseOrder = true;
    QString defaultPricingMode = QStringLiteral("total_only");  // "detailed", "per_area", "total_only"
    bool defaultShowDrawing = true;
    bool defaultShowSlabLayout = true;
    bool defaultShowPriceDetails = false;
    bool defaultGroupCutoutLineItems = false;
    QString cutoutLineDetail = QStringLiteral("size");  // "size", "type" or "none"
    bool showZeroPriceCutouts = false;
    bool slabWaterfallsFollowPiece = true;
    bool versionsKeepOwnLayout = false;
    bool slabLayoutEveryUnit = false;
    bool cutoutLineNamesCutType = false;
    bool hideClientSuppliedProducts = false;
    bool materialLineIncludesStoneParts = false;
    double drawingDimensionFontScale = 1.0;
    QString defaultEdgeFinishId;  // empty: unfinished
    bool hideExportsInFiles = false;
    QString pieceLabelPrefix;
    bool materialOptionsUnderArea = false;
    bool materialOptionsAsVersions = false;
    bool materialOptionsItemized = true;
    bool itemsAsTable = false;
    std::optional<QString> headerTitle;
    std::optional<QString> headerAddressText;
    std::optional<QString> headerCustomText;
    std::optional<qint64> headerCustomTextFontSize;
    bool headerCustomTextJustify = false;
    std::optional<QString> assignedUserLabel;
    std::optional<QString> pdfLogoUrl;
    std::optional<QString> footerText;
    std::optional<QString> termsText;
    std::optional<QString> thankYouMessage;
    PdfElementStyles elementStyles;
    bool showQuantities = true;
    bool showSignature = false;
    bool showDimensions = true;
    bool showPieceNames = true;
    bool edgeSymbols = false;
    bool showTextNotes = true;
    bool includeAttachments = false;
    std::optional<QString> documentTitle;
    QString presetGroup = QStringLiteral("quote");  // "quote", "agreement" or "internal"
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;

    // The one shared built-in default settings.
    static const QuotePdfSettings& defaults();

    static QuotePdfSettings fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(QuotePdfSettings);
    static constexpr std::string_view recordName = "QuotePdfSettings";
    static constexpr auto fields() {
        using R = QuotePdfSettings;
        return std::tuple{
            field("primary_color", &R::primaryColor),
            field("accent_color", &R::accentColor),
            field("text_color", &R::textColor),
            field("header_bg_color", &R::headerBgColor),
            field("table_header_color", &R::tableHeaderColor),
            field("border_color", &R::borderColor),
            field("font_family", &R::fontFamily),
            field("header_font_size", &R::headerFontSize),
            field("body_font_size", &R::bodyFontSize),
            field("footer_font_size", &R::footerFontSize),
            field("logo_width", &R::logoWidth),
            field("logo_height", &R::logoHeight),
            field("logo_position", &R::logoPosition),
            field("margin_size", &R::marginSize),
            field("header_bottom_margin", &R::headerBottomMargin),
            field("footer_top_margin", &R::footerTopMargin),
            field("page_format", &R::pageFormat),
            field("show_logo", &R::showLogo),
            field("show_company_address", &R::showCompanyAddress),
            field("show_company_contacts", &R::showCompanyContacts),
            field("show_company_phone", &R::showCompanyPhone),
            field("show_company_email", &R::showCompanyEmail),
            field("show_client_info", &R::showClientInfo),
            field("show_account_contact", &R::showAccountContact),
            field("show_project_info", &R::showProjectInfo),
            field("show_project_address", &R::showProjectAddress),
            field("show_project_description", &R::showProjectDescription),
            field("project_description_in_notes_box", &R::projectDescriptionInNotesBox),
            field("show_notes", &R::showNotes),
            field("show_valid_until", &R::showValidUntil),
            field("show_footer", &R::showFooter),
            field("show_page_numbers", &R::showPageNumbers),
            field("show_portal_qr_code", &R::showPortalQrCode),
            field("show_salesperson", &R::showSalesperson),
            field("show_assigned_user", &R::showAssignedUser),
            field("show_purchase_order", &R::showPurchaseOrder),
            field("default_pricing_mode", &R::defaultPricingMode),
            field("default_show_drawing", &R::defaultShowDrawing),
            field("default_show_slab_layout", &R::defaultShowSlabLayout),
            field("default_show_price_details", &R::defaultShowPriceDetails),
            field("default_group_cutout_line_items", &R::defaultGroupCutoutLineItems),
            field("cutout_line_detail", &R::cutoutLineDetail),
            field("show_zero_price_cutouts", &R::showZeroPriceCutouts),
            field("slab_waterfalls_follow_piece", &R::slabWaterfallsFollowPiece),
            field("versions_keep_own_layout", &R::versionsKeepOwnLayout),
            field("slab_layout_every_unit", &R::slabLayoutEveryUnit),
            field("cutout_line_names_cut_type", &R::cutoutLineNamesCutType),
            field("hide_client_supplied_products", &R::hideClientSuppliedProducts),
            field("material_line_includes_stone_parts", &R::materialLineIncludesStoneParts),
            field("drawing_dimension_font_scale", &R::drawingDimensionFontScale),
            field("default_edge_finish_id", &R::defaultEdgeFinishId),
            field("hide_exports_in_files", &R::hideExportsInFiles),
            field("piece_label_prefix", &R::pieceLabelPrefix),
            field("material_options_under_area", &R::materialOptionsUnderArea),
            field("material_options_as_versions", &R::materialOptionsAsVersions),
            field("material_options_itemized", &R::materialOptionsItemized),
            field("items_as_table", &R::itemsAsTable),
            field("header_title", &R::headerTitle),
            field("header_address_text", &R::headerAddressText),
            field("header_custom_text", &R::headerCustomText),
            field("header_custom_text_font_size", &R::headerCustomTextFontSize),
            field("header_custom_text_justify", &R::headerCustomTextJustify),
            field("assigned_user_label", &R::assignedUserLabel),
            field("pdf_logo_url", &R::pdfLogoUrl),
            field("footer_text", &R::footerText),
            field("terms_text", &R::termsText),
            field("thank_you_message", &R::thankYouMessage),
            field("element_styles", &R::elementStyles, elementStylesFromJson),
            field("show_quantities", &R::showQuantities),
            field("show_signature", &R::showSignature),
            field("show_dimensions", &R::showDimensions),
            field("show_piece_names", &R::showPieceNames),
            field("edge_symbols", &R::edgeSymbols),
            field("show_text_notes", &R::showTextNotes),
            field("include_attachments", &R::includeAttachments),
            field("document_title", &R::documentTitle),
            field("preset_group", &R::presetGroup),
            field("created_at", &R::createdAt),
            field("updated_at", &R::updatedAt),
        };
    }
};

namespace QuotePdfSettingsX {
// The colour of a colour text: the first "#" removed wherever it stands, "FF" put in
// front, the rest read as hexadecimal (trailing white space ignored). "#586F7D" gives
// 0xFF586F7D; eight digits AARRGGBB give 0xFF followed by them; "" and "#" give 0xFF.
// None when the text is not hexadecimal or does not fit 64 bits.
std::optional<qint64> hexToInt(const QString& hex);
}  // namespace QuotePdfSettingsX

}  // namespace calvora
