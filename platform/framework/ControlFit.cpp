// Fitting the controls' texts to the rects the designs give them. The designs
// were laid out for a smaller system font than a Linux desktop's usual one, so
// a label may grow into the free room on its right, and a caption, a field's
// line or a fixed text takes a smaller font rather than being cut.
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>
#include <climits>
#include <functional>

#include "framework/Controls.h"

namespace fw {
namespace {

// Below this a text is hard to read; a smaller wanted font stays as it is.
constexpr int kSmallestFittedPixelSize = 8;

// The wanted font (already on the widget) when fits holds for it, else the
// wanted font at the largest smaller whole-pixel size for which it holds,
// else nothing. Only the size is added to the wanted font, so that what it
// leaves to the desktop stays the desktop's.
std::optional<QFont> LargestFitting(const QWidget& w, const QFont& wanted,
                                    const std::function<bool(const QFont&)>& fits) {
  const QFont shown = w.font();
  if (fits(shown)) return wanted;
  const int wantedPixels = QFontInfo(shown).pixelSize();
  for (int px = wantedPixels - 1; px >= std::min(wantedPixels, kSmallestFittedPixelSize); --px) {
    QFont smaller = shown;
    smaller.setPixelSize(px);
    if (!fits(smaller)) continue;
    QFont fitted = wanted;
    fitted.setPixelSize(px);
    return fitted;
  }
  return std::nullopt;
}

// The smallest size the search tries: the text shows as well as it can.
QFont Smallest(const QWidget& w, const QFont& wanted) {
  QFont font = wanted;
  font.setPixelSize(std::min(QFontInfo(w.font()).pixelSize(), kSmallestFittedPixelSize));
  return font;
}

bool Fits(QSize text, QSize room) { return text.width() <= room.width() && text.height() <= room.height(); }

// How far right a control at r may reach: up to the first control in its way
// on the right, and not past the content area.
int RightLimit(const QWidget& self, const QRect& r, std::optional<QSize> designedArea) {
  const QWidget* parent = self.parentWidget();
  if (!parent) return INT_MAX;
  int limit = std::max(parent->width(), designedArea ? designedArea->width() : 0);
  for (const QObject* o : parent->children()) {
    const auto* sibling = qobject_cast<const QWidget*>(o);
    if (!sibling || sibling == &self || !dynamic_cast<const Control*>(sibling)) continue;
    const QRect s = sibling->geometry();
    const bool beside = s.top() <= r.bottom() && s.bottom() >= r.top();
    if (beside && s.right() > r.right()) limit = std::min(limit, std::max(s.left(), r.right() + 1));
  }
  return limit;
}

}  // namespace

void Control::_PutFont(const QFont& font) {
  const bool outer = !puttingFont_;
  puttingFont_ = true;
  widget()->setFont(font);
  if (outer) puttingFont_ = false;
}

void Control::_RefitAfter(const QEvent& e) {
  if (puttingFont_) return;
  switch (e.type()) {
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::StyleChange:
      _FitText();
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
void Label::_FitText() {
  if (!_Design()) return;  // not placed yet
  _PutFont(_WantedFont());
  const QRect placed = _PlacedRect();
  const int chrome = width() - contentsRect().width();
  const QSize wantedText = fontMetrics().size(0, text());
  QRect r = placed;
  if (wantedText.width() + chrome > placed.width()) {
    const int limit = RightLimit(*this, placed, _DesignedArea());
    r.setWidth(std::max(placed.width(), std::min(wantedText.width() + chrome, limit - placed.left())));
  }
  if (geometry() != r) setGeometry(r);
  const QSize room = contentsRect().size();
  const auto fitting = LargestFitting(
      *this, _WantedFont(), [&](const QFont& f) { return Fits(QFontMetrics(f, this).size(0, text()), room); });
  _PutFont(fitting.value_or(Smallest(*this, _WantedFont())));
}

bool Label::event(QEvent* e) {
  const bool handled = QLabel::event(e);
  _RefitAfter(*e);
  return handled;
}

// ---------------------------------------------------------------------------
void PushButton::_FitText() {
  _PutFont(_WantedFont());
  QStyleOptionButton option;
  initStyleOption(&option);
  const QSize room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).size();
  const auto fitting = LargestFitting(*this, _WantedFont(), [&](const QFont& f) {
    return Fits(QFontMetrics(f, this).size(Qt::TextShowMnemonic, text()), room);
  });
  _PutFont(fitting.value_or(Smallest(*this, _WantedFont())));
}

bool PushButton::event(QEvent* e) {
  const bool handled = QPushButton::event(e);
  _RefitAfter(*e);
  return handled;
}

// ---------------------------------------------------------------------------
// The field's text may be anything the user types, and scrolls sideways; only
// the height of its line is fitted.
void TextField::_FitText() {
  _PutFont(_WantedFont());
  QStyleOptionFrame option;
  initStyleOption(&option);
  const int room =
      style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins()).height();
  const auto fitting =
      LargestFitting(*this, _WantedFont(), [&](const QFont& f) { return QFontMetrics(f, this).height() <= room; });
  _PutFont(fitting.value_or(Smallest(*this, _WantedFont())));
}

bool TextField::event(QEvent* e) {
  const bool handled = QLineEdit::event(e);
  _RefitAfter(*e);
  return handled;
}

// ---------------------------------------------------------------------------
void TextArea::_FitText() {
  _PutFont(_WantedFont());
  const bool designedBar = !_Design() || _Design()->ScrollbarVertical;
  const Qt::ScrollBarPolicy designed = designedBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  if (!isReadOnly()) {
    setVerticalScrollBarPolicy(designed);
    return;
  }
  const auto fitting = LargestFitting(*this, _WantedFont(), [&](const QFont& f) { return showsWholeText(f); });
  _PutFont(fitting.value_or(_WantedFont()));
  // A text that shows whole needs no bar, and one left there would narrow
  // the lines and wrap them again; one that does not gets the designed bar.
  setVerticalScrollBarPolicy(fitting ? Qt::ScrollBarAlwaysOff : designed);
}

// Lays the text out as the area does (the plain-text layout, lines with their
// leading, the document margin around them) in the area without scroll bars:
// it fits when no line needs scrolling and no word is broken.
bool TextArea::showsWholeText(const QFont& font) const {
  const qreal margin = document()->documentMargin();
  const QRect room = contentsRect();
  const qreal lineWidth = room.width() - 2 * margin;
  // The plain-text area scrolls once its lines reach its height less a
  // margin and a pixel (below the last line there is a margin too).
  const qreal heightForLines = room.height() - 2 * margin - 1;
  const bool wraps = lineWrapMode() != QPlainTextEdit::NoWrap;
  QTextOption option = document()->defaultTextOption();
  option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  qreal height = 0;
  bool whole = true;
  for (QTextBlock block = document()->begin(); whole && block.isValid(); block = block.next()) {
    const QString text = block.text();
    QTextLayout layout(text, font, viewport());
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); whole && line.isValid(); line = layout.createLine()) {
      line.setLeadingIncluded(true);
      line.setLineWidth(lineWidth);
      height += line.height();
      const int end = line.textStart() + line.textLength();
      const bool brokenWord = end > 0 && end < text.size() && !text.at(end - 1).isSpace() && !text.at(end).isSpace();
      whole = !brokenWord && (wraps || line.naturalTextWidth() <= lineWidth);
    }
    layout.endLayout();
  }
  return whole && height <= heightForLines;
}

bool TextArea::event(QEvent* e) {
  const bool handled = QPlainTextEdit::event(e);
  _RefitAfter(*e);
  return handled;
}

}  // namespace fw
