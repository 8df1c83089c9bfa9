// The 1:1 paper template of a pattern on any paged device: the PDF file, and printing, which
// tiles the printer's paper in the same way. Every form of it draws the layout's PrintedLayout,
// each cutting outline once, and counts its sheets from that.
#pragma once

#include <QByteArray>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <functional>
#include <limits>
#include <optional>

#include "drawing_layout.h"
#include "flat_pattern.h"
#include "template_text.h"

namespace exports {

// Paints the template onto a device that is not painting yet (a QPdfWriter, or a QPrinter set to
// full-page mode): an overview page with the figures, the sheet map and the 100 mm test square,
// then the drawing tiled over sheets of `paper` in the orientation that needs fewer of them, each
// with its caption, place, registration crosses and scale bar. Sets the device's page layout.
// False when the device cannot be painted on.
//
// progress, when given, is told after each page how many of the pages are done (the overview
// counts as one); it returns false to stop, and the template is then left unfinished (false).
using TemplateProgress = std::function<bool(int done, int total)>;
bool PaintTemplate(QPagedPaintDevice& device, const precise::FlatPattern& pattern,
                   const DrawingLayout& layout, const QPageSize& paper,
                   const TemplateProgress& progress = {});
// The same with the text given: a fitting's template says its own.
bool PaintTemplate(QPagedPaintDevice& device, const TemplateText& text, const DrawingLayout& layout,
                   const QPageSize& paper, const TemplateProgress& progress = {});

// A piece's template text: "Переход  …" over each sheet, its figures, its bend and marking
// tables.
TemplateText TemplateTextOf(const precise::FlatPattern& pattern);

// The sheets of the drawing on paper of this size (the overview page not counted), planned as
// PaintTemplate plans them; past stop_past, counted only to stop_past + 1.
int CountSheets(const DrawingLayout& layout, const QPageSize& paper,
                int stop_past = std::numeric_limits<int>::max());

// One page the size of the drawing plus 10 mm margins (for plotters), with its caption and scale
// bar in the margins.
bool PaintFitTemplate(QPagedPaintDevice& device, const precise::FlatPattern& pattern,
                      const DrawingLayout& layout);
bool PaintFitTemplate(QPagedPaintDevice& device, const TemplateText& text,
                      const DrawingLayout& layout);

// The page PaintFitTemplate lays out, mm (width × height as the drawing lies).
QSizeF FitPageSize(const precise::FlatPattern& pattern, const DrawingLayout& layout);
QSizeF FitPageSize(const TemplateText& text, const DrawingLayout& layout);

// The template as a PDF document; no paper means the fitted page. Needs a Qt GUI application.
QByteArray PdfBytes(const precise::FlatPattern& pattern, const DrawingLayout& layout,
                    const std::optional<QPageSize>& paper, const TemplateProgress& progress = {});
QByteArray PdfBytes(const TemplateText& text, const DrawingLayout& layout,
                    const std::optional<QPageSize>& paper, const TemplateProgress& progress = {});

}  // namespace exports
