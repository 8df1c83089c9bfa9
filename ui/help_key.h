// F1 in a window of its own: the help of that window, whichever of its widgets has the focus.
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QString>
#include <QWidget>
#include <functional>

// Adds the action «Справка» on F1 (named `name` for the tests) that calls show.
inline QAction* AddHelpKey(QWidget* window, const QString& name, std::function<void()> show) {
  auto* help = new QAction(QStringLiteral("Справка"), window);
  help->setObjectName(name);
  help->setShortcut(QKeySequence::HelpContents);
  help->setShortcutContext(Qt::WindowShortcut);
  window->addAction(help);
  QObject::connect(help, &QAction::triggered, window, std::move(show));
  return help;
}
