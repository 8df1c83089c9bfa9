// The window «Точная развертка»: any rectangle-to-round piece typed in, its precise pattern drawn
// to scale as the user types and the formed piece in 3D beside it, its figures, and the exports
// (DXF, SVG, PDF, STEP) and printing.
#pragma once

#include <QDir>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "flat_pattern.h"
#include "input_steps.h"
#include "piece.h"
#include "piece_fields.h"

class DialogSeam;
class MessageSeam;
class PatternPreview;
class Piece3dView;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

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

  // The field of a piece value, named as PieceFieldName names it ("S", "offset_x", ...).
  QLineEdit* field(precise::PieceField which) const;
  // The chooser of a field that takes one of a few names (how the sizes are taken).
  QComboBox* chooser(precise::PieceField which) const;
  const std::optional<precise::FlatPattern>& pattern() const { return pattern_; }

 private:
  struct Field {
    precise::PieceField which;
    QLineEdit* edit;
  };
  struct Chooser {
    precise::PieceField which;
    QComboBox* box;
  };

  QWidget* CreateInputs();
  QComboBox* CreateChooser(const precise::PieceFieldRow& row);
  QWidget* CreateFigures();
  QWidget* CreateCommands();
  QWidget* CreatePreviewArea();
  QWidget* CreatePieceView();
  void Recompute();
  precise::PieceInput ReadPiece();
  bool AutomaticDivisions() const;
  void MarkInvalid(precise::PieceField which, const QString& reason);
  void ClearMarks();
  void ShowPattern(const precise::FlatPattern& pattern);
  void ShowNoPattern(const QString& reason);
  void ShowFigures();
  void SetStatus(const QString& text);
  EditTexts ClassicTexts() const;

  void SaveDxf();
  void SaveSvg();
  void SavePdf();
  void SaveStep();
  void Print();
  // Asks for the file (the pattern's name in the last folder used) and writes it with save;
  // shows the reason when it fails.
  void SaveWith(const QString& title, const QString& filter, const QString& extension,
                const std::function<std::optional<std::string>(const std::string&)>& save);

  MessageSeam& messages_;
  DialogSeam& dialogs_;
  PatternBuilder builder_;
  std::vector<Field> fields_;
  std::vector<Chooser> choosers_;
  std::optional<precise::FlatPattern> pattern_;
  QDir folder_;

  PatternPreview* preview_ = nullptr;
  Piece3dView* pieceView_ = nullptr;
  QFormLayout* figures_ = nullptr;
  QLabel* foldWarning_ = nullptr;
  QLabel* status_ = nullptr;
  QComboBox* paper_ = nullptr;
  std::vector<QPushButton*> exportButtons_;
};
