/*
 * Runs the press script under python3 as a child, passing this process's id, title, role, name and
 * count. It then waits while events are processed and reports any failure as text.
 */
#include "AccessibilityClient.h"

#include <QCoreApplication>
#include <QProcess>

#include "DesktopSupport.h"

namespace desktop {

std::string PressThroughAccessibilityBus(const QString& windowTitle, const QString& role, const QString& name,
                                         int times) {
  QProcess client;
  // Merged channels let readAll on failure return the script's error output as well as its
  // ordinary output.
  client.setProcessChannelMode(QProcess::MergedChannels);
  // Debian's interpreter, which has the pyatspi package (a Python of one's
  // own earlier on PATH may not).
  client.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral(MORVESSA_ATSPI_PRESS), QString::number(QCoreApplication::applicationPid()), windowTitle,
                role, name, QString::number(times)});
  if (!client.waitForStarted(10000)) return "the accessibility client did not start: " + client.errorString().toStdString();
  // The wait lasts up to 60 s; a client that overruns is killed and reaped before reporting.
  if (!WaitUntil([&] { return client.state() == QProcess::NotRunning; }, 60000)) {
    client.kill();
    client.waitForFinished(5000);
    return "the accessibility client did not finish";
  }
  if (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
    return "the accessibility client failed: " + QString::fromLocal8Bit(client.readAll()).toStdString();
  return {};
}

}  // namespace desktop
