/*
 * Turns any exception into readable text and reports it, by message box or, if that fails, on
 * stderr. describe rethrows the exception to classify it and names its type by demangling;
 * _DescribeException guards describe itself. CallWithExceptionHandling is the catch-all every
 * handler runs in, and _RunHandler adds the work gate, a handler scope and the busy cursor, then
 * carries out the deferred requests.
 */
#include "framework/ExceptionHandling.h"

#include <cxxabi.h>

#include <QApplication>
#include <QCursor>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <typeinfo>

#include "framework/Activation.h"
#include "framework/HandlerGate.h"
#include "framework/MsgBox.h"

namespace fw {
namespace {

QString demangledTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates with malloc, hence std::free; on failure the mangled name is shown.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   &std::free);
  return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}

QString describe(std::exception_ptr e) {
  try {
    // Rethrowing lets catch clauses classify it; bad_alloc comes before std::exception because it
    // derives from it.
    std::rethrow_exception(e);
  } catch (const std::bad_alloc&) {
    return QStringLiteral("out of memory (std::bad_alloc)");
  } catch (const std::exception& ex) {
    const QString what = QString::fromUtf8(ex.what());
    const QString type = demangledTypeName(typeid(ex));
    // An empty what() gives the type name alone.
    return what.isEmpty() ? type : what + QStringLiteral(" (") + type + QStringLiteral(")");
  } catch (...) {
    if (const std::type_info* type = abi::__cxa_current_exception_type())
      return QStringLiteral("an exception of type ") + demangledTypeName(*type);
    return QStringLiteral("an unknown exception");
  }
}

// Reporting must not throw itself: a failure while reporting goes to stderr.
void report(const QString& text) {
  try {
    MsgBox(text);
  } catch (...) {
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
  }
}

}  // namespace

QString _DescribeException(std::exception_ptr e) {
  try {
    return describe(e);
  } catch (...) {
    // Building the text can itself throw, for instance when memory runs out.
    return QStringLiteral("an exception that could not be described");
  }
}

bool CallWithExceptionHandling(const std::function<void()>& f) {
  try {
    f();
    return true;
  } catch (...) {
    report(QStringLiteral("An unexpected error occurred: ") + _DescribeException(std::current_exception()));
    return false;
  }
}

void _UnhandledException(std::exception_ptr e) {
  if (!e) return;
  report(QStringLiteral("An unhandled exception occurred: ") + _DescribeException(e));
}

// Without an application no cursor is set, and active_ tells the destructor not to restore one.
BusyCursor::BusyCursor() : active_(QApplication::instance() != nullptr) {
  if (active_) QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor() {
  if (active_) QApplication::restoreOverrideCursor();
}

bool _RunHandler(const std::function<void()>& f) {
  // While an action works, no other handler starts; the request is dropped.
  if (!detail::MayStartHandler()) return false;
  bool ok = false;
  {
    // The block closes the handler scope before the deferred requests run.
    detail::HandlerScope handler;
    ok = CallWithExceptionHandling([&] {
      // Inside the lambda, so the cursor is restored before an error's message box shows.
      BusyCursor busy;
      f();
    });
  }
  // What was asked for while the action worked (closing windows, Quit)
  // happens now that it has written its results.
  detail::RunDeferredRequests();
  return ok;
}

}  // namespace fw
