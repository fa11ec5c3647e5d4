/*
 * Implements the shared Control behaviour and the four widget classes that present a design.
 * _SetProperties stores the design, sets name, geometry, enabled and visible state, computes the
 * wanted font, hands the class-specific properties to _ApplyClassProperties and fits the text
 * last, so fitting measures the final text in the final font. _PlaceIn later re-derives the
 * geometry from the stored design when the content area changes size. The two free font helpers
 * build design fonts and are reused by TextArea's font setters. PushButton routes its clicks
 * through the handler gate.
 */
#include "framework/Controls.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <cmath>

#include "framework/ExceptionHandling.h"
#include "framework/Exceptions.h"
#include "framework/HandlerGate.h"

namespace fw {
namespace {

// Maps a design's alignment code to a Qt horizontal flag: 2 centres, 3 aligns right, and every
// other value, including out-of-range ones, aligns left.
Qt::Alignment horizontalAlignment(int code) {
  switch (code) {
    case 2: return Qt::AlignHCenter;
    case 3: return Qt::AlignRight;
    default: return Qt::AlignLeft;  // 0 (default) and 1
  }
}

bool isFixedPitchName(const QString& family) {
  static const QStringList names = {"courier",  "courier new", "monaco",  "menlo",         "monospace",
                                    "fixed",    "consolas",    "typewriter", "lucida console"};
  // Matching ignores surrounding spaces and case, so " Courier New " matches; a fixed-pitch family
  // missing from this list never gets the fallback below.
  return names.contains(family.trimmed().toLower());
}

}  // namespace

QFont _FontForFamily(const QFont& base, const QString& family) {
  QFont font = base;
  // An empty family or "System" in any case leaves base untouched, so the family stays inherited.
  if (family.isEmpty() || family.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0) return font;
  font.setFamilies({family});
  if (!isFixedPitchName(family)) return font;
  // Where no font of that name is installed, fontconfig may substitute a
  // proportional one; the result layouts need columns that line up.
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  // QFontInfo reports the font actually resolved; the system fixed font replaces it only when that
  // one is not fixed-pitch.
  if (QFontInfo(font).fixedPitch()) return font;
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // Carries over only the size base sets: a pixel size wins over a point size, and with neither
  // set the system fixed font keeps its own size.
  if (base.pixelSize() > 0) fixed.setPixelSize(base.pixelSize());
  else if (base.pointSizeF() > 0) fixed.setPointSizeF(base.pointSizeF());
  fixed.setBold(base.bold());
  fixed.setItalic(base.italic());
  fixed.setUnderline(base.underline());
  return fixed;
}

QFont _FontAtDesignSize(const QFont& base, double size) {
  QFont font = base;
  // The negated test also rejects NaN, which fails every comparison.
  if (!(size > 0)) return font;
  // Bounded so that the rounding stays defined; no design comes near it.
  constexpr double kLargest = 10000;
  // Worked example: 12.5 stays within the bounds and rounds to 13 pixels, 0.4 clamps to 1 pixel,
  // and 1e9 clamps to 10000.
  font.setPixelSize(static_cast<int>(std::lround(std::clamp(size, 1.0, kLargest))));
  return font;
}

// ---------------------------------------------------------------------------
Control::~Control() = default;

QString Control::Name() const { return widget()->objectName(); }

void Control::_SetProperties(const ControlDesign& d) {
  _RequireUIThread();
  // Stored first so that _PlaceIn and the fitting done afterwards read this design.
  design_ = d;
  QWidget& w = *widget();
  w.setObjectName(d.Name);
  // A negative design width or height becomes 0; left and top are used as designed.
  place(QRect(d.Left, d.Top, std::max(0, d.Width), std::max(0, d.Height)));
  w.setEnabled(d.Enabled);
  w.setHidden(!d.Visible);
  wantedFont_ = _DesignFont(d);
  _ApplyClassProperties(d);
  _FitText();
}

QFont Control::_DesignFont(const ControlDesign& d) {
  // A default QFont resolves nothing: what is not set here is inherited.
  QFont font = _FontAtDesignSize(_FontForFamily(QFont(), d.TextFont), d.TextSize);
  font.setBold(d.Bold);
  font.setItalic(d.Italic);
  font.setUnderline(d.Underline);
  return font;
}

void Control::_SetWantedFont(const QFont& font) {
  wantedFont_ = font;
  _FitText();
}

void Control::place(const QRect& r) {
  placed_ = r;
  widget()->setGeometry(r);
}

void Control::_PlaceIn(QSize designedContent, QSize currentContent) {
  // Without an applied design there is nothing to derive a rect from, and the control stays where
  // it is.
  if (!design_) return;
  const ControlDesign& d = *design_;
  int left = d.Left, top = d.Top, width = d.Width, height = d.Height;
  const int dx = currentContent.width() - designedContent.width();
  const int dy = currentContent.height() - designedContent.height();
  // Example: designed left 10, width 100, content 50 wider: locked left and right gives width 150;
  // right only gives left 60. A left lock alone changes nothing.
  if (d.LockRight) {
    if (d.LockLeft) width += dx;
    else left += dx;
  }
  if (d.LockBottom) {
    if (d.LockTop) height += dy;
    else top += dy;
  }
  // Kept for fitting, which uses the designed content area as the label's growth limit.
  designedArea_ = designedContent;
  place(QRect(left, top, std::max(0, width), std::max(0, height)));
}

// ---------------------------------------------------------------------------
Label::Label(QWidget* parent) : QLabel(parent) {
  // Plain text, so markup in a caption shows literally.
  setTextFormat(Qt::PlainText);
  setFocusPolicy(Qt::NoFocus);
}

QString Label::Text() const { return text(); }
void Label::SetText(const QString& t) {
  _RequireUIThread();
  setText(t);
  _FitText();
}

void Label::_ApplyClassProperties(const ControlDesign& d) {
  setText(d.Text);
  setAlignment(horizontalAlignment(d.Alignment) | Qt::AlignVCenter);
  setWordWrap(false);  // captions stay on one line, as designed
}

// ---------------------------------------------------------------------------
TextArea::TextArea(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  setLineWrapMode(QPlainTextEdit::NoWrap);
}

// The text as it stands in the area: its blocks, one line each. Unlike
// toPlainText, this keeps a non-breaking space as what it is, an ordinary
// character. A line break within a block (Shift+Return) is a line end too.
QString TextArea::Text() const {
  const QTextDocument& doc = *document();
  QString text;
  text.reserve(doc.characterCount());
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    // A newline goes only between blocks, so no trailing newline is added and an empty document
    // gives an empty string.
    if (block != doc.begin()) text += QLatin1Char('\n');
    text += block.text();
  }
  // Qt stores a line break within a block as U+2028; it becomes '\n' like a block end.
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  return text;
}

void TextArea::SetText(const QString& t) {
  _RequireUIThread();
  setPlainText(t);
  // Only a read-only area fits its text; an editable one keeps its font.
  if (isReadOnly()) _FitText();
}

void TextArea::SetSelTextFont(const QString& family) {
  _RequireUIThread();
  // Built on the wanted font, not the current one, so a size shrunk by fitting is not carried into
  // the new font.
  _SetWantedFont(_FontForFamily(_WantedFont(), family));
}

void TextArea::SetSelTextSize(float size) {
  _RequireUIThread();
  if (!(size > 0)) return;  // 0: the default size stays
  _SetWantedFont(_FontAtDesignSize(_WantedFont(), size));
}

void TextArea::_ApplyClassProperties(const ControlDesign& d) {
  setPlainText(d.Text);
  setReadOnly(d.ReadOnly);
  // A horizontal scroll bar in the design means no wrapping; otherwise lines wrap at the widget's
  // width, inside a word when a word alone does not fit.
  setLineWrapMode(d.ScrollbarHorizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setHorizontalScrollBarPolicy(d.ScrollbarHorizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(d.ScrollbarVertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(!d.AcceptTabs);
  setFrameShape(d.Border ? QFrame::StyledPanel : QFrame::NoFrame);
  // Copies the document's current option so that only its alignment changes.
  QTextOption option = document()->defaultTextOption();
  option.setAlignment(horizontalAlignment(d.Alignment));
  document()->setDefaultTextOption(option);
}

// ---------------------------------------------------------------------------
TextField::TextField(QWidget* parent) : QLineEdit(parent) {}

QString TextField::Text() const { return text(); }

void TextField::SetText(const QString& t) {
  _RequireUIThread();
  // No refit: the field's fit depends on a line's height, not on its text.
  setText(t);
}

void TextField::_ApplyClassProperties(const ControlDesign& d) {
  setText(d.Text);
  setReadOnly(d.ReadOnly);
  setAlignment(horizontalAlignment(d.Alignment) | Qt::AlignVCenter);
  setFrame(d.Border);
}

// ---------------------------------------------------------------------------
PushButton::PushButton(QWidget* parent) : QPushButton(parent) { setAutoDefault(false); }

QString PushButton::Caption() const { return text(); }

void PushButton::SetCaption(const QString& caption) {
  _RequireUIThread();
  setText(caption);
  _FitText();
}

void PushButton::AddActionHandler(std::function<void(PushButton&)> h) {
  _RequireUIThread();
  // The click goes through OnButtonClick, which drops it while a work runs and otherwise runs it
  // through _RunHandler; the handler receives this button.
  detail::OnButtonClick(*this, [this, h = std::move(h)] { h(*this); });
}

void PushButton::_ApplyClassProperties(const ControlDesign& d) { setText(d.Text); }

}  // namespace fw
