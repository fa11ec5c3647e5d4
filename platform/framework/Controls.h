// The four control classes. Each control IS its Qt widget (its Name is the Qt
// objectName, so tests find it with findChild) and also a fw::Control.
#pragma once

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

#include "framework/Design.h"

namespace fw {

class Control {
 public:
  virtual ~Control();
  QString Name() const;
  virtual QWidget* widget() = 0;
  const QWidget* widget() const { return const_cast<Control*>(this)->widget(); }
  // RectControl.Constructor: nothing to do, the widget exists already.
  void Constructor() {}
  // Applies geometry, locks, tab index, text and flags from the design.
  virtual void _SetProperties(const ControlDesign& d);
  // The design last applied, if any (locks and tab order are taken from it).
  const std::optional<ControlDesign>& _Design() const { return design_; }
  // Places the control for a content area of the given size, from its design
  // geometry: locked right/bottom edges keep their designed margins.
  void _PlaceIn(QSize designedContent, QSize currentContent);
  // Puts the wanted font on the control and, where its text would not show
  // in full, a label's wider rect or a smaller font (ControlFit.cpp).
  virtual void _FitText() = 0;

 protected:
  virtual void _ApplyClassProperties(const ControlDesign& d) = 0;
  // The font the design asks for: only what it sets is fixed, the rest
  // follows the desktop's font.
  static QFont _DesignFont(const ControlDesign& d);
  const QFont& _WantedFont() const { return wantedFont_; }
  void _SetWantedFont(const QFont& font);  // and fits again
  // The rect the design (and the window's size) gave the control, and the
  // content area the design was laid out for, when a window placed it.
  QRect _PlacedRect() const { return placed_; }
  std::optional<QSize> _DesignedArea() const { return designedArea_; }
  // Sets the font without fitting again on the change it causes.
  void _PutFont(const QFont& font);
  // Fits again after the events that change the font or the style's metrics.
  void _RefitAfter(const QEvent& e);

 private:
  void place(const QRect& r);

  std::optional<ControlDesign> design_;
  QFont wantedFont_;
  QRect placed_;
  std::optional<QSize> designedArea_;
  bool puttingFont_ = false;
};

class Label : public QLabel, public Control {
  Q_OBJECT
 public:
  explicit Label(QWidget* parent = nullptr);
  QWidget* widget() override { return this; }
  QString Text() const;
  void SetText(const QString& text);
  // Grows to the right as far as the text needs and nothing stands (not past
  // the content area), then takes a smaller font if it still needs one.
  void _FitText() override;

 protected:
  void _ApplyClassProperties(const ControlDesign& d) override;
  bool event(QEvent* e) override;
};

class TextArea : public QPlainTextEdit, public Control {
  Q_OBJECT
 public:
  explicit TextArea(QWidget* parent = nullptr);
  QWidget* widget() override { return this; }
  QString Text() const;              // whole text, plain
  void SetText(const QString& text);  // replaces the whole text (no rich text)
  // Font family for the whole area, also text written later. "Courier" (and
  // the other usual fixed-pitch names) give a fixed-pitch font even where no
  // font of that name is installed.
  void SetSelTextFont(const QString& family);
  // In the designs' unit, logical pixels (whole pixels); whole area.
  void SetSelTextSize(float size);
  // A read-only area holds a fixed text: a smaller font where the whole text
  // would not show without scrolling; the scroll bar only where even the
  // smallest will not do.
  void _FitText() override;

 protected:
  void _ApplyClassProperties(const ControlDesign& d) override;
  bool event(QEvent* e) override;

 private:
  bool showsWholeText(const QFont& font) const;
};

class TextField : public QLineEdit, public Control {
  Q_OBJECT
 public:
  explicit TextField(QWidget* parent = nullptr);
  QWidget* widget() override { return this; }
  QString Text() const;
  void SetText(const QString& text);
  // A smaller font where a line of text would not fit the field's height.
  void _FitText() override;

 protected:
  void _ApplyClassProperties(const ControlDesign& d) override;
  bool event(QEvent* e) override;
};

class PushButton : public QPushButton, public Control {
  Q_OBJECT
 public:
  explicit PushButton(QWidget* parent = nullptr);
  QWidget* widget() override { return this; }
  QString Caption() const;
  void SetCaption(const QString& caption);
  // The button's Action: each click calls h(*this) with the busy cursor shown,
  // through CallWithExceptionHandling; not while an action works (HandlerGate.h).
  void AddActionHandler(std::function<void(PushButton&)> h);
  // A smaller font where the caption would not fit the style's label rect.
  void _FitText() override;

 protected:
  void _ApplyClassProperties(const ControlDesign& d) override;
  bool event(QEvent* e) override;
};

// The font for a family name: fixed-pitch names fall back to the system's
// fixed-pitch font when nothing of that name is installed.
QFont _FontForFamily(const QFont& base, const QString& family);

// A design's font size is in logical pixels (a point of the platform the
// designs were made on is one logical pixel): base at that size, rounded to
// whole pixels. Sizes of 0 or less leave base as it is.
QFont _FontAtDesignSize(const QFont& base, double size);

}  // namespace fw
