// The first page of a tiled template: the piece's figures, a map of the sheets and the 100 mm
// test square.
#pragma once

#include <QPainter>
#include <QSizeF>
#include <QString>

#include "drawing_layout.h"
#include "flat_pattern.h"
#include "template_text.h"
#include "tile_plan.h"

namespace exports {

// Draws the page in page millimetres (y down) onto a page of the plan's size; paper_name is the
// paper's name as the user chose it ("A4").
void DrawOverviewPage(QPainter& painter, const precise::FlatPattern& pattern,
                      const DrawingLayout& layout, const TilePlan& plan, const QString& paper_name);
// The same with the text given (its heading and figures; the sheets' lines follow them).
void DrawOverviewPage(QPainter& painter, const TemplateText& text, const DrawingLayout& layout,
                      const TilePlan& plan, const QString& paper_name);

// A piece's figures on the overview: its caption, its figures as the summary words them, its
// bend lines.
QStringList OverviewFigures(const precise::FlatPattern& pattern);

// The piece's caption that heads every sheet.
QString SheetHeading(const precise::FlatPattern& pattern);

}  // namespace exports
