// The six arithmetic actions on arbitrary x and y texts, clicked through the
// real arithmetic window: z gets exactly the operation's result or keeps its
// text with one message; x and y never change. Input: x '|' y.
#include <QByteArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "FuzzSupport.h"
#include "GuiHarness.h"
#include "arithmetic/Windowbf.h"
#include "framework/Framework.h"
#include "zq/zq.h"

namespace {

using zq::BigFraction;

struct Expected {
  QString message;  // empty: z becomes `z`
  QString z;
};

// Results longer than this many digits (numerator and denominator together)
// are refused as too large for memory, whichever button made them.
constexpr double kMaxResultDigits = 2000000;
const QString kTooLong = QStringLiteral("Not enough memory for this result.");

// log10 of a positive integer from its decimal text, from its leading digits.
double Log10OfDecimal(const std::string& digits) {
  const std::size_t lead = std::min<std::size_t>(digits.size(), 15);
  return std::log10(std::stod(digits.substr(0, lead))) + static_cast<double>(digits.size() - lead);
}

// About how many digits x^e has, from the texts of x's numerator and denominator.
double PowerDigits(const BigFraction& x, double e) {
  std::string num = zq::zqNum(x).Str();
  if (num.front() == '-') num.erase(0, 1);
  const std::string den = zq::zqDen(x).Str();
  return e * (Log10OfDecimal(num) + (den == "1" ? 0 : Log10OfDecimal(den)));
}

// The digits of a text Str wrote.
double DigitsOfText(const std::string& text) {
  return static_cast<double>(std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

BigFraction Read(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return BigFraction(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// One button's steps: x, then y, then the operation (and the two checks of x^y).
Expected Model(int button, const QString& xText, const QString& yText) {
  Expected r;
  try {
    const BigFraction x = Read(xText), y = Read(yText);
    BigFraction z;
    switch (button) {
      case 1: z = x.Operator_Add(y); break;
      case 2: z = x.Operator_Subtract(y); break;
      case 3: z = x.Operator_Multiply(y); break;
      case 4: z = x.Operator_Divide(y); break;
      case 5: z = x.Operator_Multiply(x); break;
      default:
        if (y.Operator_Compare(0) < 0) return {"y can't be negative.", {}};
        if (zq::zqDen(y).Operator_Compare(1) > 0) return {"y must be an integer.", {}};
        const double e = static_cast<double>(zq::zqEquateINT32_BI(zq::zqNum(y)));
        // Far beyond the bound: not computed here either. Near it the digits
        // of the power itself decide.
        if (x.Operator_Compare(0) != 0 && PowerDigits(x, e) > kMaxResultDigits * 1.001) return {kTooLong, {}};
        z = x.Operator_Power(e);
    }
    const std::string text = z.Str();
    if (DigitsOfText(text) > kMaxResultDigits) return {kTooLong, {}};
    r.z = QString::fromStdString(text);
  } catch (const zq::zqDivideByZeroException&) {
    r.message = "Can't divide by zero!";
  } catch (const zq::zqBadEntryNumberException&) {
    r.message = "Bad entry number!";
  } catch (...) {
    r.message = "Bad entry";
  }
  return r;
}

const QString kZBefore = QStringLiteral("z before the click");

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::gui::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QStringList fields = fuzz::SplitFields(data, size, 2);
  Windowbf& window = get::Windowbf();
  window.TextAreax().SetText(fields[0]);
  window.TextAreay().SetText(fields[1]);
  const QString x = window.TextAreax().Text(), y = window.TextAreay().Text();
  const std::string input = " for x " + fuzz::Quoted(x) + " and y " + fuzz::Quoted(y);
  const std::array<fw::PushButton*, 6> buttons = {&window.PushButton1(), &window.PushButton2(),
                                                  &window.PushButton3(), &window.PushButton4(),
                                                  &window.PushButton5(), &window.PushButton6()};
  for (int b = 1; b <= 6; ++b) {
    window.TextAreaz().SetText(kZBefore);
    fuzz::gui::ClearMessages();
    const Expected expected = Model(b, x, y);
    buttons[b - 1]->click();
    const std::string which = "button " + std::to_string(b) + input;
    const QStringList messages = fuzz::gui::Messages();
    fuzz::Check(window.TextAreax().Text() == x && window.TextAreay().Text() == y, "x or y changed by " + which);
    if (expected.message.isEmpty()) {
      fuzz::Check(messages.isEmpty(), "unexpected message " + fuzz::Quoted(messages.join(" / ")) + " from " + which);
      fuzz::Check(window.TextAreaz().Text() == expected.z,
                  "z " + fuzz::Quoted(window.TextAreaz().Text()) + ", expected " + fuzz::Quoted(expected.z) + " from " +
                      which);
    } else {
      fuzz::Check(messages == QStringList{expected.message}, "messages " + fuzz::Quoted(messages.join(" / ")) +
                                                                 ", expected " + fuzz::Quoted(expected.message) +
                                                                 " from " + which);
      fuzz::Check(window.TextAreaz().Text() == kZBefore, "z changed after a failure of " + which);
    }
  }
  fuzz::gui::Settle();
  return 0;
}
