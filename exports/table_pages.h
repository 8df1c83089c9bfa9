// The shop tables on pages of the PDF template (and its print): the heading, then the rows in as
// many blocks of columns side by side as the page is wide, on as many pages as they need.
#pragma once

#include <QPainter>
#include <QSizeF>
#include <QString>
#include <functional>

#include "shop_tables_text.h"

namespace exports {

// The pages the table takes on a page of this size (millimetres), at least one.
int TablePageCount(const TextTable& table, QSizeF page);

// Paints the table on its pages in page millimetres (y down), each begun by new_page (which turns
// the device to a new page and sets the painter to millimetres) and captioned with `caption` and
// its place («стр. 2 из 3»). page_done is called after each page and may stop the painting
// (false).
bool DrawTablePages(QPainter& painter, const TextTable& table, QSizeF page, const QString& caption,
                    const std::function<void()>& new_page, const std::function<bool()>& page_done);

}  // namespace exports
