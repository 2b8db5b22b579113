// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's layout table held to the board as designed (the tests' board.tsv): two cells
// swapped, a tab index or a face changed, or a rectangle moved fails here without a window.

#include "boarddata.h"
#include "designedrect.h"
#include "layoutrect.h"

#include <QTest>

#include <algorithm>

// Each designed cell from boarddata::cells() becomes one data row, and the test function looks up
// the same row and column in layout::Cells and compares what it finds there. The label, the About
// button and the client area are not cells, so a separate test compares their constants with the
// controls of the same board data. Everything works on plain values and rectangles, which is why
// the test runs without an application object.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void everyCellHoldsItsDesignedButtonTabIndexAndFace_data();
    void everyCellHoldsItsDesignedButtonTabIndexAndFace();
    void labelAboutButtonAndClientAreaHaveTheirDesignedRectangles();
};

void LayoutTest::everyCellHoldsItsDesignedButtonTabIndexAndFace_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("tabIndex");
    QTest::addColumn<bool>("boardFace");
    QTest::addColumn<QRect>("rect");
    // The font is reduced to whether it is "board", and the test reduces the layout's face to a
    // bool in the same way, so the two tables need not share a type.
    for (const boarddata::Control &cell : boarddata::cells())
        QTest::addRow("%s at row %d, column %d", cell.control.c_str(), cell.row, cell.column)
            << cell.row << cell.column << QString::fromStdString(cell.control) << cell.tabIndex
            << (cell.font == "board") << designedRect(cell);
}

void LayoutTest::everyCellHoldsItsDesignedButtonTabIndexAndFace()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, control);
    QFETCH(int, tabIndex);
    QFETCH(bool, boardFace);
    QFETCH(QRect, rect);

    const auto *cell = std::ranges::find_if(
        layout::Cells, [&](const layout::Cell &c) { return c.row == row && c.column == column; });
    // A failed QVERIFY leaves the function, so the lines below never dereference the end iterator.
    QVERIFY(cell != layout::Cells.end());
    // The name is passed with its length, so it needs no terminating null, and its bytes are read
    // as UTF-8.
    QCOMPARE(QString::fromUtf8(cell->control.data(), qsizetype(cell->control.size())), control);
    QCOMPARE(cell->tabIndex, tabIndex);
    QCOMPARE(cell->face == layout::Face::Board, boardFace);
    QCOMPARE(toQRect(layout::cellRect(row, column)), rect);
}

void LayoutTest::labelAboutButtonAndClientAreaHaveTheirDesignedRectangles()
{
    QCOMPARE(toQRect(layout::LabelRect), designedRect(boarddata::control("Label1")));
    const boarddata::Control &about = boarddata::control("Hakk\u0131nda");
    QCOMPARE(toQRect(layout::AboutRect), designedRect(about));
    QCOMPARE(layout::AboutTabIndex, about.tabIndex);
    const boarddata::Control &window = boarddata::control("Form1");
    // Only the size is compared, because the layout constants give the client area no position.
    QCOMPARE(QSize(layout::ClientWidth, layout::ClientHeight), designedRect(window).size());
}

QTEST_APPLESS_MAIN(LayoutTest)
#include "layout_test.moc"
