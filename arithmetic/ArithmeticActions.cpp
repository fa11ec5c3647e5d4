// The six buttons of the arithmetic window. Each reads x, then y, applies one
// operation with x as the receiver and writes z only when everything worked.
#include <cstdint>
#include <new>
#include <string>
#include <variant>

#include "arithmetic/Windowbf.h"
#include "framework/ShowingCost.h"

namespace {

// The whole text, exactly as typed: the component's grammar decides what counts.
zq::BigFraction readFraction(const QByteArray& utf8) {
  return zq::BigFraction(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

enum class Failure { None, DivideByZero, BadEntryNumber, OutOfMemory, Other };

QString failureMessage(Failure f) {
  switch (f) {
    case Failure::DivideByZero: return QStringLiteral("Can't divide by zero!");
    case Failure::BadEntryNumber: return QStringLiteral("Bad entry number!");
    case Failure::OutOfMemory: return QStringLiteral("Not enough memory for this result.");
    default: return QStringLiteral("Bad entry");
  }
}

// The longest result z shows: digits of numerator and denominator together,
// the same for all six buttons. z holds its result on one line, which the
// text area lays out whole, at about 40 bytes a digit, when it is written and
// on every repaint (0.3 s for 2,000,000 digits); past some 2,600,000 digits
// the line is wider than the layout's coordinates reach, and z can no longer
// be scrolled to its end. A longer result is refused like one that does not
// fit in memory.
constexpr std::int64_t kMaxResultDigits = 2000000;

// Making z's text holds the component's string, its copy and the QString of
// two bytes a character at once.
constexpr std::int64_t kTextBytesPerCharacter = 4;

[[noreturn]] void NoRoomForResult() { throw zq::zqOutOfMemoryException(); }

Windowbf::Outcome power(const zq::BigFraction& x, const zq::BigFraction& y) {
  if (y.Operator_Compare(0) < 0) return QStringLiteral("y can't be negative.");
  if (zq::zqDen(y).Operator_Compare(1) > 0) return QStringLiteral("y must be an integer.");
  // Outside the 32-bit range the component raises, which ends in "Bad entry".
  const std::int32_t k = zq::zqEquateINT32_BI(zq::zqNum(y));
  const double e = fw::RuntimeCvtSInt32ToReal64(k);
  // A power surely too long is refused before it is computed; one near the
  // bound is computed and measured like every other result.
  if (zq::zqPowerDigitsAtLeast(x, e) > static_cast<double>(kMaxResultDigits)) NoRoomForResult();
  return x.Operator_Power(e);
}

// z's text, on one line: its digits, and at most a sign and a "/".
fw::TextShape ShapeOfText(std::int64_t digits) { return {digits + 2, 1, digits + 2}; }

// z's text, or the message that ends the action early. Runs off the
// user-interface thread; every number is made and dropped inside the scope.
struct Computed {
  std::optional<QString> zText;
  QString message;
};

Computed compute(Windowbf::Operation op, const QByteArray& xText, const QByteArray& yText) {
  const zq::ComputationScope scope;
  const zq::BigFraction x = readFraction(xText);
  const zq::BigFraction y = readFraction(yText);  // read even where unused
  Windowbf::Outcome outcome = op(x, y);
  if (const QString* message = std::get_if<QString>(&outcome)) return {std::nullopt, *message};
  const zq::BigFraction& z = std::get<zq::BigFraction>(outcome);
  // The size of the result itself, before its text is made.
  const std::int64_t digits = zq::zqDigits(z);
  if (digits > kMaxResultDigits) NoRoomForResult();
  const fw::TextShape shape = ShapeOfText(digits);
  if (kTextBytesPerCharacter * shape.characters + fw::BytesToShow(shape) > zq::zqHeadroom()) NoRoomForResult();
  return {QString::fromStdString(z.Str()), {}};
}

}  // namespace

void Windowbf::Calculate(Operation op) {
  Failure failure = Failure::None;
  try {
    const QByteArray xText = TextAreax().Text().toUtf8();
    const QByteArray yText = TextAreay().Text().toUtf8();
    const Computed result = fw::RunOffUIThread([&] { return compute(op, xText, yText); });
    if (!result.zText) {
      fw::MsgBox(result.message);
      return;
    }
    // Measured again now that the computation's memory is back: z is written
    // only where it can be shown.
    if (fw::BytesToShow(fw::ShapeOf(*result.zText)) > zq::zqHeadroom()) NoRoomForResult();
    TextAreaz().SetText(*result.zText);
  } catch (const zq::zqDivideByZeroException&) {
    failure = Failure::DivideByZero;
  } catch (const zq::zqBadEntryNumberException&) {
    failure = Failure::BadEntryNumber;
  } catch (const std::bad_alloc&) {  // the component's zqOutOfMemoryException too
    failure = Failure::OutOfMemory;
  } catch (...) {
    failure = Failure::Other;
  }
  // Shown once the exception is gone, so the box's event loop runs with the
  // failed operation's memory already released.
  if (failure != Failure::None) fw::MsgBox(failureMessage(failure));
}

void Windowbf::PushButton1_Action(fw::PushButton&) {
  Calculate([](const zq::BigFraction& x, const zq::BigFraction& y) -> Windowbf::Outcome {
    return x.Operator_Add(y);
  });
}

void Windowbf::PushButton2_Action(fw::PushButton&) {
  Calculate([](const zq::BigFraction& x, const zq::BigFraction& y) -> Windowbf::Outcome {
    return x.Operator_Subtract(y);
  });
}

void Windowbf::PushButton3_Action(fw::PushButton&) {
  Calculate([](const zq::BigFraction& x, const zq::BigFraction& y) -> Windowbf::Outcome {
    return x.Operator_Multiply(y);
  });
}

void Windowbf::PushButton4_Action(fw::PushButton&) {
  Calculate([](const zq::BigFraction& x, const zq::BigFraction& y) -> Windowbf::Outcome {
    return x.Operator_Divide(y);
  });
}

void Windowbf::PushButton5_Action(fw::PushButton&) {
  Calculate([](const zq::BigFraction& x, const zq::BigFraction&) -> Windowbf::Outcome {
    return x.Operator_Multiply(x);
  });
}

void Windowbf::PushButton6_Action(fw::PushButton&) { Calculate(&power); }
