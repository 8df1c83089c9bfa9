// The window «Заказ»: the shop's order, a row per piece, opened from and saved to the batch file,
// and built through the functions kvel-razv batch works its rows with.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "csv_reader.h"
#include "document_files.h"
#include "nest_run.h"
#include "nest_sheets_view.h"
#include "piece.h"
#include "row_result.h"

class DialogSeam;
class MessageSeam;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

class OrderWindow : public QWidget {
  Q_OBJECT

 public:
  // The table's columns.
  enum Column { kName, kQuantity, kSizes, kSeams, kState, kColumns };

  OrderWindow(MessageSeam& messages, DialogSeam& dialogs, QWidget* owner = nullptr);

  // Opens an order file, asking first what to do with unsaved changes; a file that is no order is
  // named in a message and changes nothing. True when the order was opened.
  bool OpenOrderFile(const QString& path);
  // Saves to the order's file, or asks for one; true when saved.
  bool SaveOrder();
  bool SaveOrderAs();
  // A row for the piece at the end of the order, named after it (a number added when the name is
  // taken), one piece of it.
  void AddPiece(const precise::PieceInput& piece);
  // Replaces the piece of a row, keeping its name and quantity.
  void PutPiece(int row, const precise::PieceInput& piece);
  void DuplicateRow(int row);
  void RemoveRow(int row);
  // Moves a row one place up (-1) or down (+1).
  void MoveRow(int row, int by);
  // Opens the row's piece in a precise window whose «Записать в заказ» writes it back.
  void EditRow(int row);
  // Builds every row as kvel-razv batch does, with the progress display and its Cancel; marks
  // each row's result. False when cancelled (the rows then keep what they showed).
  bool Build();
  // Nests every part of the rows built (building the order first when it is not) with the
  // nesting options under the table, through the nesting kvel-razv batch --nest runs, with the
  // progress display and its Cancel; shows each sheet's plan and the figures. Options that do not
  // read are named in a message and nothing is nested; a nesting refused (a part too large, a
  // gauge without stock) is said in a message and clears the last one. False when no sheets came
  // of it (a cancel keeps what was shown).
  bool Nest();
  // Asks for a folder and writes into it what kvel-razv batch --out writes for the formats ticked
  // under the table, through the same function, and marks each row's result; with the sheets of
  // the last nesting shown, their folder nest/ as --nest writes it (DXF, and SVG and PDF when
  // ticked). False when nothing was written (cancelled, or the folder or the results sheet
  // refused, said in a message).
  bool WriteFiles();
  // Shows the plan of a sheet of the last nesting, from 0.
  void ShowSheet(int sheet);
  // The format's tick under the table, by its name in the format table ("DXF").
  QCheckBox* formatBox(const QString& name) const;

  QTableWidget* table() const { return table_; }
  QLabel* totals() const { return totals_; }
  // The nesting options: the sheet "WxH", the stock file, and the choices the precise window's
  // nesting tab has.
  QLineEdit* nestSheet() const { return nestSheet_; }
  QLineEdit* nestStock() const { return nestStock_; }
  const NestChoices& nestChoices() const { return nestChoices_; }
  QLabel* nestFigures() const { return nestFigures_; }
  // The sheets of the last nesting, of the order as it stands; null when none.
  const batch::NestedOrder* nesting() const { return nested_.get(); }
  int shownSheet() const { return shownSheet_; }
  const batch::CsvTable& order() const { return order_; }
  const QString& orderFile() const { return orderFile_; }
  // The result of each record from the last build; nothing for a record not built since.
  const std::vector<std::optional<batch::RowResult>>& results() const { return results_; }
  static QStringList RecentOrderFiles();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* CreateMenu();
  QWidget* CreateButtons();
  QWidget* CreateNesting();
  // Chooses the stock file in the open dialog.
  void ChooseStock();
  batch::NestTexts NestTextsOfFields() const;
  void ShowNesting();
  void NewOrder();
  void OpenOrder();
  bool WriteOrderFile(const QString& path);
  bool MayLeaveChanges();
  void Changed();
  // Drops the last build's parts and the nesting made of them.
  void ForgetBuild();
  void ShowResults(std::vector<batch::RowResult> rows);
  void Refill();
  void ShowTotals();
  void UpdateTitle();
  int CurrentRow() const;
  // The piece and name of a record; nothing with the reason when the record does not read.
  std::optional<precise::PieceInput> RowPiece(int row, QString* fault = nullptr) const;
  std::string RowName(int row) const;
  int RowQuantity(int row) const;
  // A name no other row has: the stem, then the stem with -2, -3, ...
  std::string FreeName(const std::string& stem) const;

  MessageSeam& messages_;
  DialogSeam& dialogs_;
  DocumentFiles files_;
  batch::CsvTable order_;
  std::vector<std::optional<batch::RowResult>> results_;
  // The last build's rows as batch's run gives them, with their parts, for nesting; built_current_
  // while they are of the order as it stands.
  std::vector<batch::RowResult> built_;
  bool builtCurrent_ = false;
  std::shared_ptr<const batch::NestedOrder> nested_;
  int shownSheet_ = 0;
  QString orderFile_;
  QTableWidget* table_ = nullptr;
  QLabel* totals_ = nullptr;
  QLineEdit* nestSheet_ = nullptr;
  QLineEdit* nestStock_ = nullptr;
  NestChoices nestChoices_;
  QLabel* nestFigures_ = nullptr;
  NestSheetPlan* plan_ = nullptr;
  QPushButton* previousSheet_ = nullptr;
  QPushButton* nextSheet_ = nullptr;
  std::vector<QCheckBox*> formats_;  // in the order of the format table
  QString outFolder_;
};
