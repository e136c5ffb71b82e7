#pragma once
// A single-line edit for numbers: only the characters a number needs, at most Decimals places,
// the minus key toggles the sign wherever the caret is, the plain number while focused and the
// number with thousands separators when not, and no leaving while the value is out of range.
#include <QLineEdit>
#include <functional>

namespace ordax::ui {

class TNumEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit TNumEdit(QWidget* parent = nullptr);

    Qt::Alignment Alignment() const { return alignment_; }
    void SetAlignment(Qt::Alignment alignment);
    int Decimals() const { return decimals_; }
    void SetDecimals(int decimals);
    bool ShowSeparator() const { return showSeparator_; }
    void SetShowSeparator(bool on);
    double GetValue() const;
    void SetValue(double value);
    double MinValue() const { return minValue_; }
    void SetMinValue(double v) { minValue_ = v; }
    double MaxValue() const { return maxValue_; }
    void SetMaxValue(double v) { maxValue_ = v; }

    // Called when the focus is about to leave with the value out of range (without one: a beep).
    std::function<void(TNumEdit*)> OnOutOfRange;

    // Text to number: the digits and the first decimal separator, everything else dropped; a
    // leading "-" negates. Text without digits reads as 0.
    static double TextoParaValor(const QString& text);
    // What the control shows when it does not have the focus. Never throws: a number too long to
    // be written out shows as typed.
    QString displayedText() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QString formattedText(bool thousands) const noexcept;
    bool inRange(double value) const;
    bool wholeTextSelected() const;
    bool FiltraTecla(QChar& key);
    void AlternaSinal();
    bool TrataSeparadorDecimal();
    bool LimitaDecimais(QChar key);
    int MargensTexto() const;

    Qt::Alignment alignment_ = Qt::AlignRight;
    int decimals_ = 2;
    bool showSeparator_ = true;
    double minValue_ = 0;
    double maxValue_ = 0;
    bool refusing_ = false;
    bool selectOnClick_ = false;
};

}  // namespace ordax::ui
