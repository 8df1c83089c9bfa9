// The window's nesting tab as the user drives it: without a sheet there is nothing to nest; with
// one, «Разложить» places every part and shows the figures, Cancel keeps nothing, a part too large
// says so, and the sheets are saved one DXF file each, with the sheet and a cutting outline per
// part.
#include "nest_sheets_view.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include "pattern_engine.h"
#include "pieces.h"
#include "recording_dialogs.h"
#include "recording_messages.h"

namespace {

// The same cut-up piece for every test here, so only the sheet differs; std::nullopt leaves the
// piece without one. The seams, allowances and sizes match the vent-600 row of the order tests.
precise::FlatPattern InFourParts(std::optional<std::array<double, 2>> sheet) {
  precise::PieceInput piece = PieceOfSizes(1, 300, 400, 600, 300);
  piece.seams = {"x-", "y-", "x+", "y+"};
  piece.seam_allowance = {25, 7};
  piece.round_allowance = 10;
  piece.sheet = sheet;
  return precise::BuildFlatPattern(piece, '.');
}

// Counts overlapping matches, since the search resumes one byte after the last hit. Patterns that
// begin and end with a line break need this: in "\r\nSHEET\r\nSHEET\r\n" the middle break belongs
// to both matches, and the count is 2.
int Count(const QByteArray& text, const QByteArray& what) {
  int count = 0;
  for (qsizetype at = text.indexOf(what); at >= 0; at = text.indexOf(what, at + 1)) ++count;
  return count;
}

}  // namespace

// No state is shared between tests: each slot makes its own messages, dialogs and view, the view
// last so that it is destroyed first. Controls are looked up by object name, and findChild gives
// null for a renamed one, so the names used here must match the view's.
class NestSheetsViewTest : public QObject {
  Q_OBJECT

 private slots:
  void withoutSheetNothingToNest() {
    RecordingMessages messages;
    RecordingDialogs dialogs;
    NestSheetsView view(messages, dialogs);
    view.SetPattern(InFourParts(std::nullopt), QString());
    QVERIFY(!view.findChild<QPushButton*>("nest")->isEnabled());
    QVERIFY(view.figures().contains("Выберите лист"));
  }

  void nestPlacesEveryPartAndSavesTheSheets() {
    QTemporaryDir folder;
    RecordingMessages messages;
    RecordingDialogs dialogs;
    NestSheetsView view(messages, dialogs);
    const precise::FlatPattern pattern = InFourParts(std::array<double, 2>{1000, 700});
    view.SetPattern(pattern, folder.filePath("piece.dxf"));
    // Having a pattern and a sheet is not enough to save; a finished nesting is what there is to
    // write.
    QVERIFY(!view.findChild<QPushButton*>("saveNest")->isEnabled());
    view.findChild<QPushButton*>("nest")->click();
    QVERIFY(view.nested().has_value());
    const nest::NestedGauges& order = *view.nested();
    const int sheets = static_cast<int>(order.sheets.size());
    QCOMPARE(order.placed.size(), pattern.parts().size());
    // The nesting need not reach the lower bound, but fewer sheets than that would mean parts were
    // lost or overlap.
    QVERIFY(sheets >= order.lower_bound);
    QVERIFY2(view.figures().contains(QStringLiteral("листов %1").arg(sheets)),
             qPrintable(view.figures()));
    QVERIFY(!dialogs.progressSteps.isEmpty());

    // The file name has to be queued before the click, because the save asks for it while the
    // click is being handled.
    dialogs.answers << folder.filePath("sheets.dxf");
    view.findChild<QPushButton*>("saveNest")->click();
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.shown.join('\n')));
    int outlines = 0;
    for (int sheet = 1; sheet <= sheets; ++sheet) {
      // A single sheet keeps the chosen name; several get their number before the extension, so
      // two sheets give sheets-1.dxf and sheets-2.dxf.
      const QString name = sheets == 1
                               ? folder.filePath("sheets.dxf")
                               : folder.filePath(QStringLiteral("sheets-%1.dxf").arg(sheet));
      QFile file(name);
      QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
      const QByteArray text = file.readAll();
      QCOMPARE(Count(text, "\r\nSHEET\r\n") > 0, true);
      // A polyline's layer, then its "vertices follow" flag (66): one per cutting outline.
      outlines += Count(text, "\r\n  8\r\nCUT\r\n 66\r\n");
    }
    // The outlines are summed over all files, since how the parts are shared out among the sheets
    // is up to the nesting.
    QCOMPARE(outlines, static_cast<int>(pattern.parts().size()));
  }

  void cancelKeepsNoNesting() {
    RecordingMessages messages;
    RecordingDialogs dialogs;
    dialogs.cancelAt = -1;  // the first step already cancels
    NestSheetsView view(messages, dialogs);
    view.SetPattern(InFourParts(std::array<double, 2>{1000, 700}), QString());
    view.Nest();
    QVERIFY(!view.nested().has_value());
    QVERIFY(!view.findChild<QPushButton*>("saveNest")->isEnabled());
  }

  // A missing pattern and a pattern not yet nested give different texts; the first must not tell
  // the user to choose a sheet, which would not help.
  void nothingToNestSaysWhy() {
    RecordingMessages messages;
    RecordingDialogs dialogs;
    NestSheetsView view(messages, dialogs);
    view.SetPattern(std::nullopt, QString());
    QVERIFY2(view.figures().contains("не построена"), qPrintable(view.figures()));
    QVERIFY(!view.figures().contains("Выберите лист"));
    view.SetPattern(InFourParts(std::array<double, 2>{1000, 700}), QString());
    QVERIFY2(view.figures().contains("Нажмите «Разложить»"), qPrintable(view.figures()));
  }

  void quantityGapMarginTurnsAndFlipAreTheTabs() {
    RecordingMessages messages;
    RecordingDialogs dialogs;
    NestSheetsView view(messages, dialogs);
    const precise::FlatPattern pattern = InFourParts(std::array<double, 2>{1500, 1000});
    view.SetPattern(pattern, QString());
    view.findChild<QSpinBox*>("nestQuantity")->setValue(3);
    view.findChild<QDoubleSpinBox*>("nestGap")->setValue(4.5);
    view.findChild<QDoubleSpinBox*>("nestMargin")->setValue(25);
    view.findChild<QDoubleSpinBox*>("nestAngles")->setValue(45);
    view.findChild<QCheckBox*>("nestFlip")->setChecked(true);
    view.findChild<QDoubleSpinBox*>("nestSeconds")->setValue(1);
    view.Nest();
    QVERIFY2(view.nested().has_value(), qPrintable(view.figures()));
    const nest::NestedGauges& order = *view.nested();
    QCOMPARE(order.placed.size(), 3 * pattern.parts().size());
    // Every copy keeps the margin from the sheet's edges: its outline, as placed, inside.
    for (const nest::PlacedPart& at : order.placed) {
      // Part numbers in a placement start at 1, hence the subtraction. Checking the outline's
      // points is enough: the allowed area is a rectangle, so straight edges between points inside
      // it stay inside too.
      for (const precise::Point2 p : pattern.parts()[at.part - 1].cut) {
        const precise::Point2 q = at.Place(p);
        // With a margin of 25 on a 1500 × 1000 sheet, x must lie in 25…1475 and y in 25…975; the
        // 1e-6 absorbs rounding in the placement.
        QVERIFY(q.x >= 25 - 1e-6 && q.y >= 25 - 1e-6);
        QVERIFY(q.x <= 1500 - 25 + 1e-6 && q.y <= 1000 - 25 + 1e-6);
      }
    }
    QVERIFY2(view.figures().contains("Промежуток 4.5 мм, отступ от края 25 мм"),
             qPrintable(view.figures()));
  }

  void marginThatLeavesNoRoomIsNamed() {
    RecordingMessages messages;
    RecordingDialogs dialogs;
    NestSheetsView view(messages, dialogs);
    view.SetPattern(InFourParts(std::array<double, 2>{1000, 700}), QString());
    // Twice 400 is more than the sheet's 700 side, so nothing is left across it, although 200
    // remains along the 1000 side.
    view.findChild<QDoubleSpinBox*>("nestMargin")->setValue(400);
    view.Nest();
    QVERIFY(!view.nested().has_value());
    QVERIFY2(view.figures().contains("Отступ от края 400 мм не оставляет места"),
             qPrintable(view.figures()));
  }

  // Here the sheet itself is too small, so the refusal speaks of a part that does not fit rather
  // than of the margin, and no partial nesting is kept.
  void partLargerThanTheSheetIsNamed() {
    RecordingMessages messages;
    RecordingDialogs dialogs;
    NestSheetsView view(messages, dialogs);
    view.SetPattern(InFourParts(std::array<double, 2>{300, 200}), QString());
    view.Nest();
    QVERIFY(!view.nested().has_value());
    QVERIFY2(view.figures().contains("не помещается"), qPrintable(view.figures()));
  }
};

// Widgets need a QApplication, which this main creates before running the slots; the moc file is
// included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(NestSheetsViewTest)
#include "nest_sheets_view_test.moc"
