// The window «Точная развертка»: any rectangle-to-round piece typed in, its precise pattern drawn
// to scale as the user types and the formed piece in 3D beside it, its figures, and the exports
// (DXF, SVG, PDF, STEP) and printing.
#pragma once

#include <QDir>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "document_files.h"
#include "export_formats.h"
#include "fitting.h"
#include "fitting_fields.h"
#include "flat_pattern.h"
#include "input_steps.h"
#include "piece.h"
#include "piece_fields.h"
#include "piece_reading.h"

class DialogSeam;
class FittingForm;
class FittingSketchView;
class MessageSeam;
class PatternPreview;
class Piece3dView;
class NestSheetsView;
class QAction;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QTabWidget;
class SectionsSketch;
class ShopTablesView;

class PreciseWindow : public QWidget {
  Q_OBJECT

 public:
  // How a piece becomes a pattern: the engine, or in the tests a pattern made by hand.
  using PatternBuilder = std::function<precise::FlatPattern(const precise::PieceInput&)>;

  // A window of its own (owner: the main window, which it stays above); messages and dialogs go
  // through the seams.
  PreciseWindow(MessageSeam& messages, DialogSeam& dialogs, QWidget* owner = nullptr,
                PatternBuilder builder = {});

  // Takes those of the five texts that are numbers into S, H, Dv, L1 and L2, keeps the other
  // fields, and recomputes.
  void StartFrom(const EditTexts& texts);

  // Where the button «Взять размеры из основного окна» takes the five texts from; without one the
  // button is hidden.
  void SetFormTexts(std::function<EditTexts()> form_texts);

  // The field of a piece value, named as PieceFieldName names it ("S", "offset_x", ...).
  QLineEdit* field(precise::PieceField which) const;
  // The chooser of a field that takes one of a few names (how the sizes are taken).
  QComboBox* chooser(precise::PieceField which) const;
  const std::optional<precise::FlatPattern>& pattern() const { return pattern_; }

  // What the window develops: a transition, an elbow or an offset («Переход», «Колено», «Утка»);
  // only that one's fields are shown and read.
  void ChooseKind(precise::FittingKind kind);
  precise::FittingKind kind() const;
  QComboBox* kindChooser() const { return kindChooser_; }
  // An elbow's or offset's fields, and the fitting they last built (none while one is wrong).
  FittingForm* fittingForm() const { return fittingForm_; }
  const std::optional<precise::Fitting>& fitting() const { return fitting_; }

  // Opens a piece file into the fields, asking first what to do with unsaved changes; a file that
  // is no piece is named in a message and changes nothing. True when the piece was opened.
  bool OpenPieceFile(const QString& path);
  // The piece file the fields came from or were saved to; empty for a new piece.
  const QString& pieceFile() const { return pieceFile_; }
  // The recent piece files kept in the settings, the latest first.
  static QStringList RecentPieceFiles();

  // What «Заказ…» and «Добавить в заказ» of the «Файл» menu do; without them both are hidden.
  void SetOrderCommands(std::function<void()> open_order,
                        std::function<void(const precise::PieceInput&)> add_to_order);
  // Shows a row of an order, whose «Записать в заказ» hands the piece back to put_back (false
  // when the row is no longer in the order).
  void EditOrderRow(const precise::PieceInput& piece, const QString& name,
                    std::function<bool(const precise::PieceInput&)> put_back);

 protected:
  // Closing asks first what to do with unsaved changes.
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Field {
    precise::PieceField which;
    QLineEdit* edit;
  };
  struct Chooser {
    precise::PieceField which;
    QComboBox* box;
  };

  QMenuBar* CreateMenu();
  // «Новая деталь», «Открыть…», «Сохранить», «Сохранить как…» of the «Файл» menu.
  void NewPiece();
  void OpenPiece();
  // Opens the file, asking first about unsaved changes when ask.
  bool LoadPiece(const QString& path, bool ask);
  bool SavePiece();
  bool SavePieceAs();
  bool WritePieceFile(const QString& path);
  // Asks what to do with unsaved changes; true when they may be left (saved, or dropped).
  bool MayLeaveChanges();
  // Fills the fields and choosers from a piece, as it stands, without marking a change.
  void ShowPiece(const precise::PieceInput& piece);
  void Edited();
  void UpdateTitle();
  // The piece of the fields to the order, or its fault in a message.
  void HandToOrder();
  QWidget* CreateInputs();
  QWidget* CreateSeams();
  QLineEdit* AddField(QFormLayout* form, const precise::PieceFieldRow& row,
                      QWidget* beside = nullptr);
  // The preset and side write the seams field; the seams field shows in the picture and picks
  // the preset it matches; the sheet choice writes the sheet field.
  void ApplyPreset();
  void SeamsEdited();
  void ApplySheetChoice();
  void SheetEdited();
  QComboBox* CreateChooser(const precise::PieceFieldRow& row);
  QWidget* CreateFigures();
  QWidget* CreateCommands();
  QWidget* CreatePreviewArea();
  QWidget* CreatePieceView();
  void Recompute();
  // The fields of the kind chosen shown, the others' hidden, and the views of that kind.
  void ShowKind();
  // An elbow's or offset's recomputation: every field that does not read or breaks a rule marked,
  // the fitting built and shown, or the last one faded.
  void RecomputeFitting();
  void ShowFitting(const precise::Fitting& fitting);
  void ShowNoFitting(const QString& reason);
  QString FittingMessage(const precise::FittingInputError& error) const;
  // The fitting's fields as they read now, or the first fault.
  precise::LenientFittingReading ReadFittingFields() const;
  void SaveFitting(const exports::ExportFormatRow& format);
  precise::PieceInput ReadPiece();
  bool EmptyMeansDefault(const Field& f) const;
  std::vector<precise::FieldText> TypedTexts(bool dimensions_only) const;
  QString FieldMessage(const precise::PieceInputError& error) const;
  // Throws the PieceInputError explained on the status line.
  void MarkBrokenRules(const precise::PieceInput& piece);
  void ShowLastValidInput();
  // The sketch of the ends follows every dimension that reads and keeps the piece's rules; it
  // fades while one does not.
  void ShowSketch();
  // The choosers' kinds of end into the piece; then only those kinds' fields are shown and read.
  void ReadKinds(precise::PieceInput& piece) const;
  void ShowFieldsOfKinds();
  bool AutomaticDivisions() const;
  void MarkInvalid(precise::PieceField which, const QString& reason);
  void ClearMarks();
  void ShowPattern(const precise::FlatPattern& pattern);
  void ShowNoPattern(const QString& reason);
  void ShowFigures();
  void SetStatus(const QString& text);
  EditTexts ClassicTexts() const;

  // The file of one row of the format table, where the user chooses.
  void Save(const exports::ExportFormatRow& format);
  void Print();
  // Asks for the file (the pattern's name in the last folder used) and writes it with save;
  // shows the reason when it fails.
  void SaveWith(const QString& title, const QString& filter, const QString& extension,
                const std::function<std::optional<std::string>(const std::string&)>& save);

  DocumentFiles files_;
  QString pieceFile_;
  bool showingPiece_ = false;  // the fields are being filled, not edited
  QAction* openOrder_ = nullptr;
  QAction* toOrder_ = nullptr;
  std::function<void()> openOrderCommand_;
  std::function<void(const precise::PieceInput&)> addToOrder_;
  std::function<bool(const precise::PieceInput&)> putBack_;
  QString orderRow_;  // the order row's name the fields came from; empty for none
  MessageSeam& messages_;
  DialogSeam& dialogs_;
  PatternBuilder builder_;
  std::function<EditTexts()> formTexts_;
  QPushButton* takeFromForm_ = nullptr;
  std::vector<Field> fields_;
  std::vector<Chooser> choosers_;
  precise::PieceField lastEdited_ = precise::PieceField::S;  // the field whose text changed last
  precise::PieceField lastTilt_ = precise::PieceField::TiltX;
  std::optional<precise::FlatPattern> pattern_;
  QDir folder_;
  bool cancelled_ = false;  // the user stopped the file being written

  QComboBox* kindChooser_ = nullptr;
  QWidget* transitionFields_ = nullptr;
  FittingForm* fittingForm_ = nullptr;
  FittingSketchView* fittingSketch_ = nullptr;
  std::optional<precise::Fitting> fitting_;
  QTabWidget* views_ = nullptr;
  PatternPreview* preview_ = nullptr;
  SectionsSketch* sketch_ = nullptr;
  precise::PieceInput sketched_;  // the piece the sketch shows
  Piece3dView* pieceView_ = nullptr;
  NestSheetsView* nestView_ = nullptr;
  QFormLayout* figures_ = nullptr;
  ShopTablesView* shopTables_ = nullptr;
  QFormLayout* dimensions_ = nullptr;  // the piece's sizes: only the ends' kinds' rows shown
  QLabel* foldWarning_ = nullptr;
  QLabel* status_ = nullptr;
  QComboBox* paper_ = nullptr;
  QComboBox* preset_ = nullptr;
  QComboBox* side_ = nullptr;
  QComboBox* sheetChoice_ = nullptr;
  QLabel* seamPicture_ = nullptr;
  std::vector<QPushButton*> exportButtons_;
};
