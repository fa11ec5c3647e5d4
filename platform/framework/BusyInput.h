// The first line of the busy state: while an action's work runs, the user's
// mouse, keyboard, pen and touch input aimed at the program's windows and
// controls is dropped, not queued. What reaches the menus passes, so that
// File > Quit (by mouse, by keyboard, or Ctrl+Q) can still be chosen; every
// other item chosen meanwhile is dropped where handlers start (HandlerGate.h),
// which is what holds the rule for every route, input or not.
#pragma once

#include <QObject>

class QEvent;

namespace fw::detail {

// Installed on the application for the length of one work's wait.
class BusyInputFilter : public QObject {
 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;
};

}  // namespace fw::detail
