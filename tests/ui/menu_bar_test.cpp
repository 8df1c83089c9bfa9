// The main window with its menu bar: the classic form keeps every control at its client
// coordinates, the menus hold their commands (the About button and menu item being one action),
// Ctrl+E opens «Точная развертка» from the form's texts in either state, and Qt speaks Russian.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "diagram_widget.h"
#include "help_texts.h"
#include "main_form.h"
#include "main_window.h"
#include "piece_fields.h"
#include "piece_file.h"
#include "precise_window.h"
#include "qt_translation.h"
#include "recording_dialogs.h"
#include "recording_messages.h"

class MenuBarTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void controlsKeepClientCoordinates();
  void menus();
  void helpAndAboutAreSharedActions();
  void preciseWindowFromFormTexts_data();
  void preciseWindowFromFormTexts();
  void secondCommandOnlyRaisesThePreciseWindow();
  void qtTextsInRussian();
  void filesGivenAtStartOpenEachInItsWindow();
  void quittingAsksAboutAPieceWindowsChanges();

 private:
  std::unique_ptr<QTemporaryDir> settings_;
  std::unique_ptr<QTemporaryDir> folder_;
  QString previousFolder_;
  RecordingMessages messages_;
  RecordingDialogs dialogs_;
  std::unique_ptr<MainWindow> window_;
};

// Started with files, as a double click on a piece file starts it: each piece in a precise window
// of its own, each file that cannot be opened named in a message, the program running as usual.
void MenuBarTest::filesGivenAtStartOpenEachInItsWindow() {
  precise::PieceInput cone;
  cone.lower = precise::EndKind::Round;
  cone.H = 321;
  const auto write = [](const QString& name, const std::string& text) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(text));
  };
  write("cone.kvel", precise::PieceFileText(cone));
  write("plain.kvel", precise::PieceFileText(precise::PieceInput{}));
  write("bad.kvel", "{}");
  write("order.csv", "name,S\n");
  window_->OpenFiles({"cone.kvel", "bad.kvel", "missing.kvel", "order.csv", "plain.kvel"});
  const QList<PreciseWindow*> windows = window_->pieceWindows();
  QCOMPARE(windows.size(), 2);
  QCOMPARE(QFileInfo(windows[0]->pieceFile()).fileName(), QStringLiteral("cone.kvel"));
  QVERIFY(windows[0]->isVisible());
  QCOMPARE(windows[0]->field(precise::PieceField::H)->text(), QStringLiteral("321"));
  QCOMPARE(windows[0]->chooser(precise::PieceField::Lower)->currentData().toString(),
           QStringLiteral("round"));
  QCOMPARE(QFileInfo(windows[1]->pieceFile()).fileName(), QStringLiteral("plain.kvel"));
  QCOMPARE(messages_.shown.size(), 3);
  for (const char* name : {"«bad.kvel»", "«missing.kvel»", "«order.csv»"}) {
    QVERIFY2(messages_.shown.filter(QString::fromUtf8(name)).size() == 1, name);
  }
  QVERIFY(window_->isVisible());
}

void MenuBarTest::quittingAsksAboutAPieceWindowsChanges() {
  QFile file("p.kvel");
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(QByteArray::fromStdString(precise::PieceFileText(precise::PieceInput{})));
  file.close();
  window_->OpenFiles({"p.kvel"});
  QCOMPARE(window_->pieceWindows().size(), 1);
  window_->pieceWindows()[0]->field(precise::PieceField::H)->setText(QStringLiteral("310"));
  // Cancel: nothing closes.
  QVERIFY(!window_->close());
  QCOMPARE(dialogs_.unsavedQuestions.size(), 1);
  QVERIFY(window_->pieceWindows()[0]->isVisible());
  dialogs_.unsavedAnswers << DialogSeam::Unsaved::Discard;
  QVERIFY(window_->close());
}

void MenuBarTest::init() {
  // The recent files go to this run's own settings, never the user's nor another test's.
  settings_ = std::make_unique<QTemporaryDir>();
  QVERIFY(settings_->isValid());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_->path());
  previousFolder_ = QDir::currentPath();
  folder_ = std::make_unique<QTemporaryDir>();
  QVERIFY(folder_->isValid());
  QVERIFY(QDir::setCurrent(folder_->path()));
  QVERIFY(QFile::copy(KVEL_DELIVERED_SETTINGS_FILE, "Kvel_ini.txt"));
  messages_.shown.clear();
  window_ = std::make_unique<MainWindow>(messages_, dialogs_);
  window_->show();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  // The form still reads the settings file when it first shows.
  QTRY_COMPARE(window_->form()->osmode_text(), std::string("15359"));
  QCOMPARE(messages_.shown, QStringList());
}

void MenuBarTest::cleanup() {
  window_.reset();
  QDir::setCurrent(previousFolder_);
  folder_.reset();
}

void MenuBarTest::controlsKeepClientCoordinates() {
  // The classic window on its own is the reference for every control's frame.
  RecordingMessages quiet;
  MainForm classic(quiet);
  MainForm* form = window_->form();
  const int menuHeight = window_->menuBar()->height();
  QVERIFY(menuHeight > 0);
  QCOMPARE(form->geometry(), QRect(QPoint(0, menuHeight), classic.size()));
  QCOMPARE(window_->size(), classic.size() + QSize(0, menuHeight));
  QCOMPARE(window_->pos(), classic.pos());

  // Under the menu bar the window paints exactly what the classic window paints (the focus frame
  // of the active window's edit box aside).
  form->h_edit->clearFocus();
  QCOMPARE(window_->grab(QRect(QPoint(0, menuHeight), classic.size())).toImage(),
           classic.grab().toImage());

  const QList<QWidget*> controls = classic.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  QVERIFY(controls.size() >= 17);
  for (QWidget* reference : controls) {
    if (reference->objectName().isEmpty()) continue;
    auto* control = form->findChild<QWidget*>(reference->objectName());
    QVERIFY2(control != nullptr, qPrintable(reference->objectName()));
    QCOMPARE(control->geometry(), reference->geometry());
    QCOMPARE(control->mapTo(window_.get(), QPoint(0, 0)),
             reference->geometry().topLeft() + QPoint(0, menuHeight));
  }
}

void MenuBarTest::menus() {
  struct Item {
    QString menu;
    QString text;
    QKeySequence shortcut;
  };
  const Item expected[] = {
      {"Файл", "Выход", QKeySequence::Quit},
      {"Развертка", "Точная развертка и экспорт…", QKeySequence(Qt::CTRL | Qt::Key_E)},
      {"Развертка", "Заказ…", QKeySequence()},
      {"Справка", "Справка", QKeySequence(Qt::Key_F1)},
      {"Справка", "О программе", QKeySequence()},
  };
  QList<Item> found;
  for (QAction* menuAction : window_->menuBar()->actions()) {
    for (QAction* item : menuAction->menu()->actions()) {
      if (item->isSeparator()) continue;
      found.append({menuAction->text().remove('&'), item->text().remove('&'), item->shortcut()});
    }
  }
  QCOMPARE(found.size(), std::ssize(expected));
  for (qsizetype i = 0; i < found.size(); ++i) {
    QCOMPARE(found[i].menu, expected[i].menu);
    QCOMPARE(found[i].text, expected[i].text);
    QCOMPARE(found[i].shortcut, expected[i].shortcut);
  }
}

void MenuBarTest::helpAndAboutAreSharedActions() {
  MainForm* form = window_->form();
  const QList<QAction*> help = window_->menuBar()->actions().last()->menu()->actions();
  QVERIFY(help.contains(form->about_action));
  QVERIFY(help.contains(form->help_action));

  QTest::keyClick(window_.get(), Qt::Key_F1);
  form->about_action->trigger();
  QTest::mouseClick(form->about_button, Qt::LeftButton);
  QTest::mouseDClick(form->transition_diagram, Qt::LeftButton, {}, {250, 200});
  QCOMPARE(messages_.shown,
           QStringList({Info(kHelpText), Info(kAboutText), Info(kAboutText), Info(kHelpText)}));
}

void MenuBarTest::preciseWindowFromFormTexts_data() {
  QTest::addColumn<bool>("calculateFirst");
  QTest::addColumn<QStringList>("formTexts");  // S, H, Dv, L1, L2
  QTest::addColumn<QStringList>("windowTexts");
  QTest::newRow("input state, the edit box holding the keys")
      << false << QStringList{"1", "250", "400", "600", "300"}
      << QStringList{"1", "250", "400", "600", "300"};
  QTest::newRow("result state") << true << QStringList{"0.5", "300", "500", "160", "200"}
                                << QStringList{"0.5", "300", "500", "160", "200"};
  QTest::newRow("a text that is no number leaves the field as it was")
      << false << QStringList{"0.5", "300", "5x0", "", "200"}
      << QStringList{"0.5", "300", "500", "160", "200"};
}

void MenuBarTest::preciseWindowFromFormTexts() {
  QFETCH(bool, calculateFirst);
  QFETCH(QStringList, formTexts);
  QFETCH(QStringList, windowTexts);
  MainForm* form = window_->form();
  QLineEdit* const edits[] = {form->s_edit, form->h_edit, form->dv_edit, form->l1_edit,
                              form->l2_edit};
  for (int i = 0; i < 5; ++i) edits[i]->setText(formTexts[i]);
  if (calculateFirst) {
    form->calculate_button->click();
    QVERIFY(!form->h_edit->isEnabled());
  } else {
    form->h_edit->setFocus();
    QVERIFY(form->h_edit->hasFocus());
  }
  QVERIFY(window_->preciseAction()->isEnabled());
  // X11 desktops bind Ctrl+E in an edit box to "end of line"; the box must leave it to the menu.
  QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_E, Qt::ControlModifier);
  override.setAccepted(false);
  QApplication::sendEvent(form->h_edit, &override);
  QVERIFY(!override.isAccepted());
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window_.get(),
                  Qt::Key_E, Qt::ControlModifier);

  PreciseWindow* precise = window_->preciseWindow();
  QVERIFY(precise != nullptr);
  QVERIFY(precise->isVisible());
  QVERIFY(precise->windowTitle().startsWith(QStringLiteral("Точная развертка")));
  const precise::PieceField fields[] = {precise::PieceField::S, precise::PieceField::H,
                                        precise::PieceField::Dv, precise::PieceField::L1,
                                        precise::PieceField::L2};
  for (int i = 0; i < 5; ++i) QCOMPARE(precise->field(fields[i])->text(), windowTexts[i]);
  QVERIFY(precise->pattern().has_value());
  // The classic window's texts are left as they were, and it showed no message.
  for (int i = 0; i < 5; ++i) QCOMPARE(edits[i]->text(), formTexts[i]);
  QCOMPARE(messages_.shown, QStringList());
}

// A second Ctrl+E with the window open brings it forward and changes no field; the form's five
// dimensions come in only through the window's button, which keeps the offsets.
void MenuBarTest::secondCommandOnlyRaisesThePreciseWindow() {
  window_->preciseAction()->trigger();
  PreciseWindow* precise = window_->preciseWindow();
  QVERIFY(precise != nullptr);
  precise->field(precise::PieceField::H)->setText("310");
  precise->field(precise::PieceField::OffsetX)->setText("50");
  window_->form()->dv_edit->setText("400");

  window_->preciseAction()->trigger();
  QCOMPARE(window_->preciseWindow(), precise);
  QVERIFY(precise->isVisible());
  QCOMPARE(precise->field(precise::PieceField::H)->text(), QStringLiteral("310"));
  QCOMPARE(precise->field(precise::PieceField::Dv)->text(), QStringLiteral("500"));
  QCOMPARE(precise->pattern()->input().offset_x, 50.0);

  auto* take = precise->findChild<QPushButton*>("takeFromForm");
  QVERIFY(take != nullptr && take->isVisible());
  QCOMPARE(take->text(), QStringLiteral("Взять размеры из основного окна"));
  take->click();
  QCOMPARE(precise->field(precise::PieceField::H)->text(), QStringLiteral("300"));
  QCOMPARE(precise->field(precise::PieceField::Dv)->text(), QStringLiteral("400"));
  QCOMPARE(precise->field(precise::PieceField::OffsetX)->text(), QStringLiteral("50"));
  QCOMPARE(precise->pattern()->input().Dv, 400.0);
  QCOMPARE(messages_.shown, QStringList());
}

void MenuBarTest::qtTextsInRussian() {
  QVERIFY(InstallQtRussianTranslation(*QCoreApplication::instance()));
  // The edit boxes' context menu and the standard buttons.
  QVERIFY(QCoreApplication::translate("QLineEdit", "&Undo") != QStringLiteral("&Undo"));
  QVERIFY(QCoreApplication::translate("QPlatformTheme", "Save") != QStringLiteral("Save"));
}

QTEST_MAIN(MenuBarTest)
#include "menu_bar_test.moc"
