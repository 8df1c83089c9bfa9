// The order window against kvel-razv batch: an order opened from its CSV, edited, saved and read
// back by batch with the same results; built in the window and by batch alike; the questions
// before unsaved changes are lost; a file that is no order; rows handed over by precise windows.
#include "order_window.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sstream>

#include "batch_command.h"
#include "csv_reader.h"
#include "main_window.h"
#include "piece_columns.h"
#include "piece_fields.h"
#include "precise_window.h"
#include "recording_dialogs.h"
#include "recording_messages.h"
#include "results_sheet.h"

namespace {

// The README's order in a spreadsheet's Russian style, with a row that fails and cells typed in
// ways the window would not write them ("0,50", "10,0").
const char* const kOrder =
    "name;S;H;Dv;L1;L2;offset_x;offset_y;seams;seam_allowance;round_allowance;quantity\r\n"
    "vent-600;1;300;400;600;300;;;x-,y-,x+,y+;25/7;10,0;3\r\n"
    "initial;0,50;300;500;160;200;;;;;;2\r\n"
    "too-short;0,5;300;500;1;200;;;;;;1\r\n"
    "offset;1;250;350;400;300;40;-30;x+,x-;25/7;10;2\r\n";

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// What kvel-razv batch writes as results.csv for the order file, with its exit status.
QByteArray BatchResults(const QString& order, const QString& out, int* status = nullptr,
                        const std::vector<std::string>& formats = {}) {
  std::ostringstream said;
  std::ostringstream err;
  std::vector<std::string> args = {order.toStdString(), "--out", out.toStdString()};
  args.insert(args.end(), formats.begin(), formats.end());
  const int code = RunBatchCommand(args, said, err);
  if (status != nullptr) *status = code;
  return ReadFile(QDir(out).filePath(QStringLiteral("results.csv")));
}

// The window's last build as batch's results sheet.
QByteArray WindowResults(const OrderWindow& window) {
  std::vector<batch::RowResult> rows;
  for (const auto& result : window.results()) {
    if (result) rows.push_back(*result);
  }
  const bool quantities = batch::ReadHeader(window.order().header).quantity.has_value();
  return QByteArray::fromStdString(batch::ResultsSheet(rows, window.order().style, quantities));
}

// The README's order for nesting, as batch's help shows it.
const char* const kNestedOrder =
    "name,S,H,Dv,L1,L2,offset_x,offset_y,seams,seam_allowance,round_allowance,quantity\n"
    "vent-600,1,300,400,600,300,,,\"x-,y-,x+,y+\",25/7,10,3\n"
    "initial,0.5,300,500,160,200,,,,,,2\n"
    "offset,1,250,350,400,300,40,-30,\"x+,x-\",25/7,10,2\n";

QString Cell(const OrderWindow& window, int row, int column) {
  return window.table()->item(row, column)->text();
}

}  // namespace

class OrderWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void orderEditedAndSavedIsReadByBatchWithTheSameResults();
  void buildingInTheWindowGivesBatchsResults();
  void cancelledBuildMarksNoRow();
  void filesWrittenFromTheWindowAreBatchsFiles();
  void folderThatCannotBeUsedIsNamed();
  void fileThatIsNoOrderIsNamedAndChangesNothing_data();
  void fileThatIsNoOrderIsNamedAndChangesNothing();
  void unsavedChangesAreAskedAbout();
  void nestingInTheWindowGivesBatchsSheets();
  void cancelledNestingKeepsWhatWasShownAndWritesNoNesting();
  void badNestingOptionsAreNamedAndNestNothing_data();
  void badNestingOptionsAreNamedAndNestNothing();
  void nestingThatIsRefusedNamesThePartAndClearsTheSheets();
  void helpNamesEveryFieldAndButtonByItsLabel();
  void sheetPlanShowsTheShownSheetsParts();
  void sheetsOfARowWhoseFilesFailedAreNotWritten();
  void preciseWindowsHandPiecesToTheOrder();

 private:
  QString path(const QString& name) const { return QDir(folder_->path()).filePath(name); }

  std::unique_ptr<QTemporaryDir> settings_;
  std::unique_ptr<QTemporaryDir> folder_;
  RecordingMessages messages_;
  RecordingDialogs dialogs_;
  std::unique_ptr<OrderWindow> window_;
};

void OrderWindowTest::init() {
  settings_ = std::make_unique<QTemporaryDir>();
  QVERIFY(settings_->isValid());
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_->path());
  folder_ = std::make_unique<QTemporaryDir>();
  QVERIFY(folder_->isValid());
  messages_ = RecordingMessages();
  dialogs_ = RecordingDialogs();
  window_ = std::make_unique<OrderWindow>(messages_, dialogs_);
  WriteFile(path("order.csv"), kOrder);
}

void OrderWindowTest::cleanup() {
  if (window_) window_->setWindowModified(false);
  window_.reset();
}

void OrderWindowTest::orderEditedAndSavedIsReadByBatchWithTheSameResults() {
  QVERIFY(window_->OpenOrderFile(path("order.csv")));
  QCOMPARE(window_->table()->rowCount(), 4);
  QVERIFY(window_->windowTitle().startsWith(QStringLiteral("order.csv[*]")));
  QCOMPARE(Cell(*window_, 0, OrderWindow::kQuantity), QStringLiteral("3"));
  QVERIFY(Cell(*window_, 0, OrderWindow::kSeams).contains(QStringLiteral("x-,y-,x+,y+")));
  QVERIFY(!window_->isWindowModified());

  precise::PieceInput added;
  added.lower = precise::EndKind::Round;
  added.lower_D = 250;
  added.H = 200;
  window_->AddPiece(added);
  window_->DuplicateRow(0);  // vent-600-2 under vent-600
  window_->MoveRow(1, +1);   // vent-600, initial, vent-600-2, too-short, offset, added
  window_->RemoveRow(3);     // too-short
  const batch::CsvTable table = batch::ReadCsv(kOrder);
  precise::PieceInput initial =
      batch::ReadPiece(batch::ReadHeader(table.header), table.records[1], ',');
  initial.H = 320;
  window_->PutPiece(1, initial);
  QVERIFY(window_->isWindowModified());
  QCOMPARE(window_->table()->rowCount(), 5);
  QStringList names;
  for (int i = 0; i < 5; ++i) names << Cell(*window_, i, OrderWindow::kName);
  QCOMPARE(names.mid(0, 4), (QStringList{"vent-600", "initial", "vent-600-2", "offset"}));

  dialogs_.answers << path("edited.csv");
  QVERIFY(window_->SaveOrderAs());
  QVERIFY(!window_->isWindowModified());
  QVERIFY(window_->windowTitle().startsWith(QStringLiteral("edited.csv[*]")));
  const QByteArray saved = ReadFile(path("edited.csv"));
  // The rows the window did not change keep their text (the round end below added two columns,
  // empty in them); the changed one keeps what still reads.
  QVERIFY(saved.contains("vent-600;1;300;400;600;300;;;x-,y-,x+,y+;25/7;10,0;3;;\r\n"));
  QVERIFY(saved.contains("initial;0,50;320;500;160;200;;;;;;2;;\r\n"));
  QVERIFY(saved.contains(";round;250\r\n"));
  QVERIFY(!saved.contains("too-short"));

  QVERIFY(window_->Build());
  QDir(folder_->path()).mkdir(QStringLiteral("out"));
  int status = -1;
  QCOMPARE(BatchResults(path("edited.csv"), path("out"), &status), WindowResults(*window_));
  QCOMPARE(status, 0);
  QVERIFY(Cell(*window_, 4, OrderWindow::kSizes).startsWith(QStringLiteral("круг → круг")));

  // Opened again, the saved order is the table the window held.
  OrderWindow again(messages_, dialogs_);
  QVERIFY(again.OpenOrderFile(path("edited.csv")));
  QCOMPARE(again.order().header, window_->order().header);
  QCOMPARE(again.order().records, window_->order().records);
  QVERIFY(messages_.shown.isEmpty());
}

void OrderWindowTest::buildingInTheWindowGivesBatchsResults() {
  QVERIFY(window_->OpenOrderFile(path("order.csv")));
  QVERIFY(window_->Build());
  QCOMPARE(dialogs_.progressSteps, (QList<int>{1, 2, 3, 4}));
  int status = -1;
  QCOMPARE(BatchResults(path("order.csv"), path("out"), &status), WindowResults(*window_));
  QCOMPARE(status, 1);  // too-short fails in both
  QVERIFY(Cell(*window_, 0, OrderWindow::kState).startsWith(QStringLiteral("построена")));
  QVERIFY(Cell(*window_, 2, OrderWindow::kState).startsWith(QStringLiteral("ошибка: L1")));
  // vent-600 three times, initial and offset twice each; the failed row counts for nothing.
  QVERIFY2(window_->totals()->text().contains(QStringLiteral("Деталей: 7")),
           qPrintable(window_->totals()->text()));
  QVERIFY(window_->totals()->text().contains(QStringLiteral("Построено строк: 3 из 4")));
}

void OrderWindowTest::cancelledBuildMarksNoRow() {
  QVERIFY(window_->OpenOrderFile(path("order.csv")));
  dialogs_.cancelAt = 2;
  QVERIFY(!window_->Build());
  for (const auto& result : window_->results()) QVERIFY(!result);
  QCOMPARE(Cell(*window_, 0, OrderWindow::kState), QStringLiteral("не построена"));
  QVERIFY(window_->totals()->text().contains(QStringLiteral("не построен")));
}

// Every file, by name, with its bytes.
QMap<QString, QByteArray> FolderFiles(const QString& folder) {
  QMap<QString, QByteArray> files;
  for (const QString& name : QDir(folder).entryList(QDir::Files)) {
    files[name] = ReadFile(QDir(folder).filePath(name));
  }
  return files;
}

void OrderWindowTest::filesWrittenFromTheWindowAreBatchsFiles() {
  QVERIFY(window_->OpenOrderFile(path("order.csv")));
  window_->formatBox(QStringLiteral("SVG"))->setChecked(true);
  window_->formatBox(QStringLiteral("STL"))->setChecked(true);
  // A stale nesting of an earlier run goes, as batch removes it.
  QVERIFY(QDir(folder_->path()).mkpath(QStringLiteral("window/nest")));
  WriteFile(path("window/nest/nest.csv"), "old");
  dialogs_.folderAnswers << path("window");
  QVERIFY(window_->WriteFiles());
  BatchResults(path("order.csv"), path("batch"), nullptr, {"--dxf", "--svg", "--stl"});
  const QMap<QString, QByteArray> written = FolderFiles(path("window"));
  QCOMPARE(written.keys(), FolderFiles(path("batch")).keys());
  QVERIFY(written.contains(QStringLiteral("vent-600.dxf")));
  QVERIFY(written.contains(QStringLiteral("offset.stl")));
  QVERIFY(!written.contains(QStringLiteral("too-short.dxf")));
  QVERIFY(!QDir(path("window/nest")).exists());
  for (auto file = written.begin(); file != written.end(); ++file) {
    QVERIFY2(file.value() == ReadFile(QDir(path("batch")).filePath(file.key())),
             qPrintable(file.key()));
  }
  QVERIFY(Cell(*window_, 2, OrderWindow::kState).startsWith(QStringLiteral("ошибка: L1")));
  QCOMPARE(messages_.shown.size(), 1);
  QVERIFY2(messages_.shown[0].startsWith(QStringLiteral("info: построено: 3, с ошибкой: 1; "
                                                        "результаты в ")),
           qPrintable(messages_.shown[0]));
}

void OrderWindowTest::folderThatCannotBeUsedIsNamed() {
  QVERIFY(window_->OpenOrderFile(path("order.csv")));
  WriteFile(path("plain-file"), "x");
  dialogs_.folderAnswers << path("plain-file");
  QVERIFY(!window_->WriteFiles());
  QCOMPARE(messages_.shown.size(), 1);
  QVERIFY2(messages_.shown[0].startsWith(QStringLiteral("error: Файлы заказа не записаны: не "
                                                        "удается использовать папку «") +
                                         path("plain-file")),
           qPrintable(messages_.shown[0]));
  // Cancelled: nothing asked further, nothing written.
  QVERIFY(!window_->WriteFiles());
  QCOMPARE(messages_.shown.size(), 1);
}

void OrderWindowTest::fileThatIsNoOrderIsNamedAndChangesNothing_data() {
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("reason");
  QTest::newRow("unknown column") << QByteArray("name,S,H,Dv,L1,L2,colour\n")
                                  << QStringLiteral("неизвестный столбец «colour»");
  QTest::newRow("no name column") << QByteArray("S,H,Dv,L1,L2\n1,300,400,600,300\n")
                                  << QStringLiteral("нет столбца «name»");
  QTest::newRow("open quote") << QByteArray("name,S,H,Dv,L1,L2\n\"a,1,300,400,600,300\n")
                              << QString();
}

void OrderWindowTest::fileThatIsNoOrderIsNamedAndChangesNothing() {
  QFETCH(QByteArray, content);
  QFETCH(QString, reason);
  QVERIFY(window_->OpenOrderFile(path("order.csv")));
  WriteFile(path("bad.csv"), content);
  QVERIFY(!window_->OpenOrderFile(path("bad.csv")));
  QVERIFY(!window_->OpenOrderFile(path("missing.csv")));
  QCOMPARE(messages_.shown.size(), 2);
  QVERIFY(messages_.shown[0].startsWith(QStringLiteral("error: Заказ «") + path("bad.csv")));
  QVERIFY2(messages_.shown[0].contains(reason), qPrintable(messages_.shown[0]));
  QVERIFY(messages_.shown[1].contains(QStringLiteral("missing.csv")));
  QCOMPARE(window_->table()->rowCount(), 4);
  QCOMPARE(QFileInfo(window_->orderFile()).fileName(), QStringLiteral("order.csv"));
}

void OrderWindowTest::unsavedChangesAreAskedAbout() {
  QVERIFY(window_->OpenOrderFile(path("order.csv")));
  window_->show();
  window_->RemoveRow(0);
  QVERIFY(window_->isWindowModified());
  // Cancel: the window and its order stay.
  QVERIFY(!window_->OpenOrderFile(path("order.csv")));
  QVERIFY(!window_->close());
  QCOMPARE(dialogs_.unsavedQuestions, (QStringList{"Сохранить изменения в «order.csv»?",
                                                   "Сохранить изменения в «order.csv»?"}));
  QCOMPARE(window_->table()->rowCount(), 3);
  // Save: written where it came from, and then the window closes.
  dialogs_.unsavedAnswers << DialogSeam::Unsaved::Save;
  QVERIFY(window_->close());
  QVERIFY(!ReadFile(path("order.csv")).contains("vent-600"));
  QCOMPARE(OrderWindow::RecentOrderFiles(),
           QStringList{QFileInfo(path("order.csv")).absoluteFilePath()});
}

// «Добавить в заказ» of a precise window adds its piece; a row opened from the order writes back
// into its own row with «Записать в заказ»; a .csv given at start opens in the order window.
void OrderWindowTest::preciseWindowsHandPiecesToTheOrder() {
  MainWindow main(messages_, dialogs_);
  main.OpenFiles({path("order.csv")});
  OrderWindow* order = main.orderWindow();
  QVERIFY(order != nullptr);
  QCOMPARE(order->table()->rowCount(), 4);

  main.preciseAction()->trigger();
  PreciseWindow* precise = main.preciseWindow();
  precise->field(precise::PieceField::H)->setText(QStringLiteral("345"));
  precise->findChild<QAction*>(QStringLiteral("addToOrder"))->trigger();
  QCOMPARE(order->table()->rowCount(), 5);
  QVERIFY(Cell(*order, 4, OrderWindow::kSizes).contains(QStringLiteral("H 345")));

  order->EditRow(1);
  PreciseWindow* editor = nullptr;
  for (PreciseWindow* window : order->findChildren<PreciseWindow*>()) editor = window;
  QVERIFY(editor != nullptr);
  QCOMPARE(editor->field(precise::PieceField::S)->text(), QStringLiteral("0.5"));
  QAction* put = editor->findChild<QAction*>(QStringLiteral("addToOrder"));
  QCOMPARE(put->text(), QStringLiteral("&Записать в заказ"));
  editor->field(precise::PieceField::H)->setText(QStringLiteral("333"));
  order->MoveRow(0, +1);  // the row is found by its record, wherever it went
  put->trigger();
  QCOMPARE(order->table()->rowCount(), 5);
  QCOMPARE(Cell(*order, 0, OrderWindow::kName), QStringLiteral("initial"));
  QVERIFY(Cell(*order, 0, OrderWindow::kSizes).contains(QStringLiteral("H 333")));
  QVERIFY(messages_.shown.isEmpty());
  order->setWindowModified(false);
  editor->setWindowModified(false);
  precise->setWindowModified(false);
}

// Every file of the folder nest/, by name, with its bytes.
QMap<QString, QByteArray> NestFiles(const QString& folder) {
  return FolderFiles(QDir(folder).filePath(QStringLiteral("nest")));
}

// «Разложить на листы» builds the order and nests it through batch's nesting; «Записать
// файлы…» writes the very nest/ that kvel-razv batch --nest writes for the same order and options,
// and the sheets shown are those written.
void OrderWindowTest::nestingInTheWindowGivesBatchsSheets() {
  WriteFile(path("nested.csv"), kNestedOrder);
  QVERIFY(window_->OpenOrderFile(path("nested.csv")));
  window_->nestSheet()->setText(QStringLiteral("2500x1250"));
  window_->nestChoices().gap->setValue(12);
  window_->nestChoices().seconds->setValue(10);
  window_->formatBox(QStringLiteral("SVG"))->setChecked(true);
  QVERIFY(window_->Nest());
  QVERIFY(window_->nesting() != nullptr);
  QCOMPARE(dialogs_.progressSteps.mid(0, 3), (QList<int>{1, 2, 3}));  // the build first
  const nest::NestedGauges& gauges = window_->nesting()->gauges();
  // 3 × 8 parts of vent-600 … as batch counts them: every copy of every part on a sheet.
  std::size_t copies = 0;
  for (const nest::OrderRow& row : window_->nesting()->rows()) {
    copies += row.parts->size() * static_cast<std::size_t>(row.quantity);
  }
  QCOMPARE(gauges.placed.size(), copies);
  const QString totals = window_->totals()->text();
  QVERIFY2(totals.contains(QStringLiteral("Листов: %1").arg(gauges.sheets.size())),
           qPrintable(totals));
  QVERIFY(window_->nestFigures()->text().contains(
      QStringLiteral("Лист 1 из %1").arg(gauges.sheets.size())));
  if (gauges.sheets.size() > 1) {
    window_->ShowSheet(1);
    QVERIFY(window_->nestFigures()->text().contains(QStringLiteral("Лист 2 из")));
  }

  dialogs_.folderAnswers << path("window");
  QVERIFY(window_->WriteFiles());
  BatchResults(path("nested.csv"), path("batch"), nullptr,
               {"--dxf", "--svg", "--nest", "2500x1250", "--gap", "12", "--nest-seconds", "10"});
  const QMap<QString, QByteArray> written = NestFiles(path("window"));
  QVERIFY(written.contains(QStringLiteral("nest.csv")));
  QVERIFY(written.contains(QStringLiteral("sheet-1-S1-steel.svg")));
  QCOMPARE(written.keys(), NestFiles(path("batch")).keys());
  QCOMPARE(written, NestFiles(path("batch")));
  QCOMPARE(FolderFiles(path("window")), FolderFiles(path("batch")));
  QCOMPARE(messages_.shown.size(), 1);
  QVERIFY2(messages_.shown[0].contains(QStringLiteral("раскладка: листов")),
           qPrintable(messages_.shown[0]));
  QVERIFY(messages_.shown[0].contains(QStringLiteral("файлы в ")));

  // An edit drops the sheets of the order as it was: the files written then nest nothing.
  window_->RemoveRow(2);
  QVERIFY(window_->nesting() == nullptr);
  QVERIFY(!window_->totals()->text().contains(QStringLiteral("Листов")));
  dialogs_.folderAnswers << path("window");
  QVERIFY(window_->WriteFiles());
  QVERIFY(!QDir(path("window/nest")).exists());
}

void OrderWindowTest::cancelledNestingKeepsWhatWasShownAndWritesNoNesting() {
  WriteFile(path("nested.csv"), kNestedOrder);
  QVERIFY(window_->OpenOrderFile(path("nested.csv")));
  window_->nestChoices().seconds->setValue(1);
  // Cancelled in the build: nothing built, nothing nested.
  dialogs_.cancelAt = 2;
  QVERIFY(!window_->Nest());
  QVERIFY(window_->nesting() == nullptr);
  for (const auto& result : window_->results()) QVERIFY(!result);
  // Cancelled in the nesting: the rows are built, no sheets.
  dialogs_.cancelAt = 0;
  QVERIFY(window_->Build());
  dialogs_.cancelAt = -1;
  QVERIFY(!window_->Nest());
  QVERIFY(window_->nesting() == nullptr);
  QVERIFY(window_->nestFigures()->text().startsWith(QStringLiteral("Заказ не разложен")));
  // A nesting, then a cancelled one: the first stays shown and is what is written.
  dialogs_.cancelAt = 0;
  QVERIFY(window_->Nest());
  const batch::NestedOrder* first = window_->nesting();
  const QString figures = window_->nestFigures()->text();
  dialogs_.cancelAt = -1;
  QVERIFY(!window_->Nest());
  QCOMPARE(window_->nesting(), first);
  QCOMPARE(window_->nestFigures()->text(), figures);
  QVERIFY(messages_.shown.isEmpty());  // a cancel says nothing
}

void OrderWindowTest::badNestingOptionsAreNamedAndNestNothing_data() {
  QTest::addColumn<QString>("sheet");
  QTest::addColumn<QString>("stock");
  QTest::addColumn<double>("margin");
  QTest::addColumn<QString>("named");
  QTest::newRow("sheet not two numbers")
      << "2500"
      << "" << 10.0 << "Заказ не разложен: поле «Лист»: «2500» — размер листа";
  QTest::newRow("sheet not a number")
      << "2500xa"
      << "" << 10.0 << "Заказ не разложен: поле «Лист»: «a» не является числом";
  QTest::newRow("sheet side too long")
      << "60000x1250"
      << "" << 10.0 << "поле «Лист»: «60000x1250» — стороны листа должны быть";
  QTest::newRow("margin leaves no room")
      << "300x200"
      << "" << 100.0 << "Заказ не разложен: поле «Отступ от края»: «100»";
  QTest::newRow("neither sheet nor stock") << ""
                                           << "" << 10.0 << "задайте лист в поле «Лист»";
  QTest::newRow("stock file missing")
      << ""
      << "missing.csv" << 10.0 << "поле «Склад»: не удается прочитать файл «";
  QTest::newRow("stock column unknown")
      << ""
      << "bad-stock.csv" << 10.0 << "поле «Склад»: файл «" /* the file's path */;
}

void OrderWindowTest::badNestingOptionsAreNamedAndNestNothing() {
  QFETCH(QString, sheet);
  QFETCH(QString, stock);
  QFETCH(double, margin);
  QFETCH(QString, named);
  WriteFile(path("bad-stock.csv"), "S,width,colour\n1,2500,red\n");
  QVERIFY(window_->OpenOrderFile(path("order.csv")));
  window_->nestSheet()->setText(sheet);
  window_->nestStock()->setText(stock.isEmpty() ? QString() : path(stock));
  window_->nestChoices().margin->setValue(margin);
  QVERIFY(!window_->Nest());
  QCOMPARE(messages_.shown.size(), 1);
  QVERIFY2(messages_.shown[0].contains(named), qPrintable(messages_.shown[0]));
  if (stock == QStringLiteral("bad-stock.csv")) {
    QVERIFY(messages_.shown[0].contains(QStringLiteral("неизвестный столбец «colour»")));
  }
  // No option name of the command line in a window's message.
  QVERIFY(!messages_.shown[0].contains(QStringLiteral("--")));
  // Nothing was built or nested.
  QVERIFY(dialogs_.progressSteps.isEmpty());
  QVERIFY(window_->nesting() == nullptr);
}

void OrderWindowTest::nestingThatIsRefusedNamesThePartAndClearsTheSheets() {
  WriteFile(path("nested.csv"), kNestedOrder);
  QVERIFY(window_->OpenOrderFile(path("nested.csv")));
  window_->nestChoices().seconds->setValue(1);
  QVERIFY(window_->Nest());
  // The stock names only S 1: the S 0.5 row has no sheets, the field «Лист» being empty.
  WriteFile(path("stock.csv"), "S,material,width,height,count\n1,,2500,1250,\n");
  window_->nestSheet()->clear();
  window_->nestStock()->setText(path("stock.csv"));
  QVERIFY(!window_->Nest());
  QCOMPARE(messages_.shown.size(), 1);
  QVERIFY2(messages_.shown[0].startsWith(QStringLiteral("error: Раскладка: для листа S 0,5 мм, "
                                                        "сталь (деталь «initial», строка 2)")),
           qPrintable(messages_.shown[0]));
  QVERIFY(messages_.shown[0].contains(QStringLiteral("а поле «Лист» пусто; заказ не разложен")));
  QVERIFY(window_->nesting() == nullptr);
  // A sheet too small for vent-600's parts names the sheet they need.
  window_->nestStock()->clear();
  window_->nestSheet()->setText(QStringLiteral("400x300"));
  QVERIFY(!window_->Nest());
  QVERIFY2(messages_.shown[1].contains(QStringLiteral("не помещается на лист 400 × 300 мм")),
           qPrintable(messages_.shown[1]));
  QVERIFY(messages_.shown[1].contains(QStringLiteral("ей нужен лист не меньше")));
}

// F1 explains the window by what it shows: every column, button, field and tick by its text,
// and no option of the command line.
void OrderWindowTest::helpNamesEveryFieldAndButtonByItsLabel() {
  window_->show();
  QAction* help = window_->findChild<QAction*>(QStringLiteral("orderHelp"));
  QVERIFY(help != nullptr);
  QCOMPARE(help->shortcut(), QKeySequence(QKeySequence::HelpContents));
  help->trigger();
  QCOMPARE(messages_.shown.size(), 1);
  const QString text = messages_.shown[0];
  const auto plain = [](QString label) {
    return label.remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
  };
  QStringList missing;
  for (int c = 0; c < window_->table()->columnCount(); ++c) {
    const QString heading = window_->table()->horizontalHeaderItem(c)->text();
    if (!text.contains(QStringLiteral("«") + heading + QStringLiteral("»"))) missing << heading;
  }
  for (const QPushButton* button : window_->findChildren<QPushButton*>()) {
    if (!text.contains(QStringLiteral("«") + plain(button->text()) + QStringLiteral("»"))) {
      missing << button->text();
    }
  }
  for (const QLabel* label : window_->findChildren<QLabel*>()) {
    if (label->buddy() == nullptr) continue;
    if (!text.contains(QStringLiteral("«") + plain(label->text()) + QStringLiteral("»"))) {
      missing << label->text();
    }
  }
  for (const QCheckBox* tick : window_->findChildren<QCheckBox*>()) {
    if (!text.contains(plain(tick->text()))) missing << tick->text();
  }
  for (const QAction* action : window_->findChildren<QAction*>()) {
    const QString name = plain(action->text());
    if (name.isEmpty() || action == help || name.startsWith(QStringLiteral("1 "))) continue;
    if (!text.contains(QStringLiteral("«") + name + QStringLiteral("»"))) missing << name;
  }
  QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
  QVERIFY(!text.contains(QStringLiteral("--")));
}

// The plan under the figures draws the sheet shown, in the drawing's cut colour, and another sheet
// draws otherwise. With KVEL_ORDER_WINDOW_PICTURE set, the window is saved there as PNG: the
// README's picture of it.
void OrderWindowTest::sheetPlanShowsTheShownSheetsParts() {
  WriteFile(path("nested.csv"), kNestedOrder);
  QVERIFY(window_->OpenOrderFile(path("nested.csv")));
  window_->resize(1100, 760);
  window_->show();
  QVERIFY(window_->Nest());
  QVERIFY(window_->nesting()->gauges().sheets.size() >= 2);
  QWidget* plan = window_->findChild<QWidget*>(QStringLiteral("orderSheetPlan"));
  QVERIFY(plan != nullptr);
  const auto picture = [plan] {
    return plan->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  // Ink that is neither the white ground nor the grey of the sheet's outline.
  const auto inked = [](const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() != c.green() || c.green() != c.blue()) ++count;
      }
    }
    return count;
  };
  const QImage first = picture();
  QVERIFY2(inked(first) > 500, qPrintable(QString::number(inked(first))));
  window_->ShowSheet(1);
  QCOMPARE(window_->shownSheet(), 1);
  QVERIFY(picture() != first);
  window_->ShowSheet(0);
  if (const QByteArray file = qgetenv("KVEL_ORDER_WINDOW_PICTURE"); !file.isEmpty()) {
    window_->table()->selectRow(0);
    QCoreApplication::processEvents();  // the layout follows the figures' lines
    QVERIFY(window_->grab().save(QString::fromLocal8Bit(file), "PNG"));
  }
}

// A row that fails in the run that writes the files (its DXF's name taken by a folder) is on the
// sheets shown but not among the rows written: batch --nest would nest without it, so the window
// writes no nesting and says why.
void OrderWindowTest::sheetsOfARowWhoseFilesFailedAreNotWritten() {
  WriteFile(path("nested.csv"), kNestedOrder);
  QVERIFY(window_->OpenOrderFile(path("nested.csv")));
  window_->nestChoices().seconds->setValue(1);
  QVERIFY(window_->Nest());
  QVERIFY(QDir(folder_->path()).mkpath(QStringLiteral("window/vent-600.dxf")));
  QVERIFY(QDir(folder_->path()).mkpath(QStringLiteral("window/nest")));
  WriteFile(path("window/nest/nest.csv"), "old");
  dialogs_.folderAnswers << path("window");
  QVERIFY(window_->WriteFiles());
  QVERIFY(!QDir(path("window/nest")).exists());
  QCOMPARE(messages_.shown.size(), 1);
  QVERIFY2(messages_.shown[0].contains(QStringLiteral("раскладка не записана: строки заказа "
                                                      "построились не так, как при раскладке")),
           qPrintable(messages_.shown[0]));
  QVERIFY(Cell(*window_, 0, OrderWindow::kState).startsWith(QStringLiteral("ошибка")));
}

QTEST_MAIN(OrderWindowTest)
#include "order_window_test.moc"
