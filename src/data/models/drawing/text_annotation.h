#pragma once

// Notes placed on the drawing canvas, with a review status and a discussion of comments
// that mention users and carry attachments.
#include "data/models/drawing/drawing_geometry.h"

#include <QList>
#include <QString>

#include <optional>

namespace calvora {

enum class AnnotationStatus { none, pending, urgent, inReview, approved, rejected };

constexpr auto enumTable(AnnotationStatus) {
    return makeEnumTable<AnnotationStatus>("AnnotationStatus",
                                           {
                                               {AnnotationStatus::none, "none"},
                                               {AnnotationStatus::pending, "pending"},
                                               {AnnotationStatus::urgent, "urgent"},
                                               {AnnotationStatus::inReview, "in_review", "inReview"},
                                               {AnnotationStatus::approved, "approved"},
                                               {AnnotationStatus::rejected, "rejected"},
                                           });
}

struct CommentAttachment {
    QString id;
    QString url;
    QString name;
    QString mimeType;
    qint64 size = 0;  // bytes

    static CommentAttachment fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(CommentAttachment);
    static constexpr std::string_view recordName = "CommentAttachment";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &CommentAttachment::id).required(),
            field("url", &CommentAttachment::url).required(),
            field("name", &CommentAttachment::name).required(),
            field("mime_type", &CommentAttachment::mimeType).required(),
            field("size", &CommentAttachment::size),
        };
    }
};

struct AnnotationComment {
    QString id;
    QString userId;
    QString userName;
    std::optional<QString> userAvatar;
    QString text;
    DateTime createdAt;
    bool resolved = false;
    QList<QString> mentions;  // the mentioned users
    QList<CommentAttachment> attachments;

    static AnnotationComment fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(AnnotationComment);
    static constexpr std::string_view recordName = "AnnotationComment";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &AnnotationComment::id).required(),
            field("user_id", &AnnotationComment::userId).required(),
            field("user_name", &AnnotationComment::userName).required(),
            field("user_avatar", &AnnotationComment::userAvatar),
            field("text", &AnnotationComment::text).required(),
            field("created_at", &AnnotationComment::createdAt).required(),
            field("resolved", &AnnotationComment::resolved),
            field("mentions", &AnnotationComment::mentions),
            field("attachments", &AnnotationComment::attachments),
        };
    }
};

struct TextAnnotation {
    QString id;
    QString text;
    Point2D position;  // drawing units
    double fontSize = 28.0;
    QString fontWeight = QStringLiteral("normal");
    QString color = QStringLiteral("#000000");
    double rotation = 0.0;
    std::optional<double> maxWidth;
    std::optional<QString> createdBy;
    std::optional<QString> createdByName;
    std::optional<QString> createdByAvatar;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    AnnotationStatus status = AnnotationStatus::none;
    QList<AnnotationComment> comments;

    static TextAnnotation fromJson(const Json& json);
    Json toJson() const;

    CALVORA_RECORD_FUNCTIONS(TextAnnotation);
    static constexpr std::string_view recordName = "TextAnnotation";
    static constexpr auto fields() {
        return std::tuple{
            field("id", &TextAnnotation::id).required(),
            field("text", &TextAnnotation::text),
            field("position", &TextAnnotation::position).required(),
            field("font_size", &TextAnnotation::fontSize, StringToDoubleConverter{}).orKey("fontSize"),
            field("font_weight", &TextAnnotation::fontWeight).orKey("fontWeight"),
            field("color", &TextAnnotation::color),
            field("rotation", &TextAnnotation::rotation),
            field("max_width", &TextAnnotation::maxWidth),
            field("created_by", &TextAnnotation::createdBy),
            field("created_by_name", &TextAnnotation::createdByName),
            field("created_by_avatar", &TextAnnotation::createdByAvatar),
            field("created_at", &TextAnnotation::createdAt),
            field("updated_at", &TextAnnotation::updatedAt),
            field("status", &TextAnnotation::status),
            field("comments", &TextAnnotation::comments),
        };
    }
};

}  // namespace calvora
