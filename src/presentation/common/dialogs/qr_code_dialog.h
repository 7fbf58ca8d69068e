#pragma once

// A QR code in a dialog, with a title, a subtitle, Share and Close.
//
//   QrCodeDialog::show(this, {.data = pieceLink, .title = piece.title, .subtitle = l10n.scanToOpen()});
//
// The code is drawn 200 square on white at error-correction level H. Share copies the
// title, two line breaks and the data to the clipboard (the desktop has no share sheet).

#include "presentation/common/overlay/view_kit.h"

#include <QCoroTask>
#include <QImage>
#include <QString>
#include <QVector>

#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace calvora {

class DialogRoute;

enum class QrErrorCorrection { low, medium, quartile, high };

// The modules of an encoded QR code, row by row (true = dark).
struct QrCodeMatrix {
    int size = 0;
    QVector<bool> modules;

    bool isEmpty() const { return size <= 0; }
    bool dark(int x, int y) const { return modules.value(y * size + x); }
};

// Encodes text (UTF-8, byte mode) at a level; empty when it cannot be encoded (too long).
QrCodeMatrix encodeQrCode(const QString& data, QrErrorCorrection level);
// The code `pixels` square in black on white, with `quietModules` of white around it.
QImage renderQrCode(const QrCodeMatrix& matrix, int pixels, int quietModules = 0);

// Paints a QR code on white.
class QrCodeView : public QWidget {
    Q_OBJECT
public:
    QrCodeView(const QString& text, int size, QrErrorCorrection level, QWidget* parent = nullptr);

    const QrCodeMatrix& matrix() const { return matrix_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QrCodeMatrix matrix_;
    int size_;
};

struct QrCodeDialogOptions {
    QString data;
    QString title;
    QString subtitle;
};

class QrCodeDialog : public ThemedWidget {
    Q_OBJECT
public:
    explicit QrCodeDialog(QrCodeDialogOptions options, QWidget* parent = nullptr);

    static DialogRoute* open(QWidget* context, QrCodeDialogOptions options);
    // Completes when the dialog closes.
    static QCoro::Task<> show(QWidget* context, QrCodeDialogOptions options);

    // What Share hands on: the title, "\n\n" and the data.
    QString shareText() const;
    void share();

    static constexpr int kCodeSize = 200;

    QrCodeView* codeView() const { return code_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* subtitleLabel() const { return subtitle_; }
    QPushButton* shareButton() const { return share_; }
    QPushButton* closeButton() const { return close_; }
    QToolButton* closeIconButton() const { return closeIcon_; }

protected:
    void restyle(const AppThemeData& theme) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QrCodeDialogOptions options_;
    QLabel* title_;
    QLabel* subtitle_;
    QToolButton* closeIcon_;
    SurfaceFrame* codeBox_;
    QrCodeView* code_;
    QPushButton* share_;
    QPushButton* close_;
    QColor fill_;
    std::optional<BorderSide> border_;
    BorderRadius radius_;
};

}  // namespace calvora
