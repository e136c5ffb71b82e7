#include "platform/ui/num_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>
#include <optional>

#include "platform/db/format.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"

namespace ordax::ui {
namespace {
constexpr QChar kDecimalSeparator = u',';

// "0.00" or "#,##0.00" with as many places as decimals.
std::string numberMask(int decimals, bool thousands) {
    std::string m = thousands ? "#,##0" : "0";
    if (decimals > 0) m += "." + std::string(size_t(decimals), '0');
    return m;
}

// "0", the text's digits and its first decimal separator as a point: the number the text stands for.
QString plainNumber(const QString& text) {
    QString plain = QStringLiteral("0");
    bool separator = false;
    for (QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            plain += c;
        else if (c == kDecimalSeparator && !separator) {
            plain += u'.';
            separator = true;
        }
    }
    return plain;
}

constexpr QChar kBackspace = u'\b';
constexpr QChar kCtrlC = QChar(3);
constexpr QChar kCtrlV = QChar(22);
constexpr QChar kCtrlX = QChar(24);

// The character a key press types, as the original's key events saw it; a null character for
// keys that type nothing (arrows, Delete, Home, End, function keys, Enter, Esc, Tab).
QChar typedChar(const QKeyEvent* e) {
    if (e->key() == Qt::Key_Backspace) return kBackspace;
    if (e->modifiers() & Qt::ControlModifier) {
        switch (e->key()) {
            case Qt::Key_C:
                return kCtrlC;
            case Qt::Key_V:
                return kCtrlV;
            case Qt::Key_X:
                return kCtrlX;
            default:
                break;
        }
        if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) return QChar(e->key() - Qt::Key_A + 1);
        return {};
    }
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return {};
        default:
            break;
    }
    const QString t = e->text();
    if (t.size() != 1 || !t[0].isPrint()) return {};
    return t[0];
}
}  // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(alignment_ | Qt::AlignVCenter);
    SetValue(0);
}

void TNumEdit::SetAlignment(Qt::Alignment alignment) {
    alignment_ = alignment & Qt::AlignHorizontal_Mask;
    setAlignment(alignment_ | Qt::AlignVCenter);
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::SetDecimals(int decimals) {
    decimals_ = std::clamp(decimals, 0, 255);
    setText(formattedText(false));
    if (hasFocus()) selectAll();
    update();
}

void TNumEdit::SetShowSeparator(bool on) {
    showSeparator_ = on;
    update();
}

double TNumEdit::TextoParaValor(const QString& text) {
    double v = plainNumber(text).toDouble();
    if (v != 0 && text.startsWith(u'-')) v = -v;
    return v;
}

double TNumEdit::GetValue() const {
    return TextoParaValor(text());
}

void TNumEdit::SetValue(double value) {
    QString t;
    try {
        t = QString::fromStdString(db::formatNumber(value, numberMask(decimals_, false)));
    } catch (const std::exception&) {
        // Beyond the 38 digits the exact formatting keeps (or not a number at all).
        t = std::isfinite(value) ? QString::number(value, 'f', decimals_).replace(u'.', kDecimalSeparator)
                                 : QStringLiteral("0");
    }
    setText(t);
    if (hasFocus()) selectAll();
    update();
}

QString TNumEdit::formattedText(bool thousands) const noexcept {
    // From the digits themselves rather than from the double, so that every digit typed is kept
    // up to 38 of them; a longer number stays as it was typed. Paint and focus events come here,
    // and nothing may be thrown out of them.
    try {
        const QString t = text();
        std::optional<db::Decimal> d = db::Decimal::parse(plainNumber(t).toStdString());
        if (!d) return t;
        if (!d->isZero() && t.startsWith(u'-')) d = -*d;
        return QString::fromStdString(db::formatNumber(*d, numberMask(decimals_, thousands)));
    } catch (...) {
        return text();
    }
}

QString TNumEdit::displayedText() const {
    return formattedText(showSeparator_);
}

bool TNumEdit::inRange(double v) const {
    return (minValue_ == 0 && maxValue_ == 0) || (minValue_ <= v && v <= maxValue_);
}

bool TNumEdit::wholeTextSelected() const {
    return selectedText().size() == text().size();
}

bool TNumEdit::FiltraTecla(QChar& key) {
    if (key == u',' || key == u'.') key = kDecimalSeparator;
    const bool allowed = (key.isDigit() && key.unicode() < 128) || key == kDecimalSeparator || key == u'-' ||
                         key == kBackspace || key == kCtrlC || key == kCtrlV || key == kCtrlX;
    if (!allowed || (key == kDecimalSeparator && decimals_ == 0)) return false;
    // Nothing may be typed before the minus sign.
    if (key != u'-' && GetValue() < 0 && cursorPosition() == 0 && !hasSelectedText()) return false;
    return true;
}

void TNumEdit::AlternaSinal() {
    const double v = GetValue();
    const int pos = cursorPosition();
    if (v > 0) {
        setText(QStringLiteral("-") + text());
        setCursorPosition(pos + 1);
    } else if (v < 0) {
        setText(text().mid(1));
        setCursorPosition(std::max(0, pos - 1));
    }
}

// True when the key has been dealt with here.
bool TNumEdit::TrataSeparadorDecimal() {
    const QString t = text();
    const int sep = t.indexOf(kDecimalSeparator);
    if (sep >= 0 && !wholeTextSelected()) {
        setCursorPosition(sep + 1);
        return true;
    }
    const int pos = cursorPosition();
    if (!wholeTextSelected() && t.size() - pos > decimals_) {
        setText(t.left(pos + decimals_));
        setCursorPosition(pos);
    }
    return false;
}

// False when the key must be refused.
bool TNumEdit::LimitaDecimais(QChar key) {
    const QString t = text();
    const int sep = t.indexOf(kDecimalSeparator);
    const int pos = cursorPosition();
    // Only keys that insert text need room; copying, cutting and deleting do not.
    if (key == kBackspace || key == kCtrlC || key == kCtrlX) return true;
    if (sep < 0 || pos <= sep || hasSelectedText() || t.size() - sep - 1 != decimals_) return true;
    if (pos < t.size()) {
        // The new digit takes the room of the last one.
        setText(t.left(t.size() - 1));
        setCursorPosition(pos);
        return true;
    }
    return false;
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    QChar key = typedChar(event);
    if (key.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!FiltraTecla(key)) {
        interaction().beep();
        return;
    }
    if (key == u'-') {
        if (wholeTextSelected())
            insert(QStringLiteral("-"));
        else
            AlternaSinal();
        return;
    }
    if (key == kDecimalSeparator && TrataSeparadorDecimal()) return;
    if (!LimitaDecimais(key)) {
        interaction().beep();
        return;
    }
    if (key == kBackspace || key == kCtrlC || key == kCtrlV || key == kCtrlX)
        QLineEdit::keyPressEvent(event);
    else
        insert(QString(key));
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (refusing_) return;
    setText(formattedText(false));
    selectAll();
    selectOnClick_ = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (selectOnClick_) selectAll();
    selectOnClick_ = false;
}

void TNumEdit::focusOutEvent(QFocusEvent* event) {
    // Only a move to another control of the window is a leave; losing the window's activation
    // (a message box shown by the range handler, another program) is not.
    const bool leave =
        event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    if (!leave || refusing_ || inRange(GetValue())) {
        QLineEdit::focusOutEvent(event);
        update();
        return;
    }
    refusing_ = true;
    if (OnOutOfRange)
        guarded([this] { OnOutOfRange(this); });
    else
        interaction().beep();
    {
        FocusRefusal quiet;
        setFocus(Qt::OtherFocusReason);
    }
    selectAll();
    refusing_ = false;
}

int TNumEdit::MargensTexto() const {
    return textMargins().left() + (hasFrame() ? 1 : 2);
}

void TNumEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::ReadOnlyChange) showReadOnly(this, isReadOnly());
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    const int margin = MargensTexto();
    r.adjust(margin, 0, -margin, 0);
    p.setClipRect(r);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setFont(font());
    p.drawText(r, static_cast<int>(alignment_ | Qt::AlignVCenter), displayedText());
}

}  // namespace ordax::ui
