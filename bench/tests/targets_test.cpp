// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "targets.h"

#include <QTest>

// The benchmark's verdict against the targets the README states: start-up at most 1.10 x the
// text window; memory at most 1.10 x the text window and 1.25 x the bare window; click to frame
// at most 2.0 ms median and 4 ms for the slowest pair. Each figure at its target meets it, and a
// hundredth over it misses, whatever the others do.
class TargetsTest : public QObject {
    Q_OBJECT

private slots:
    void theVerdictHoldsEachFigureToItsTarget_data();
    void theVerdictHoldsEachFigureToItsTarget();
};

Q_DECLARE_METATYPE(bench::Measured)

void TargetsTest::theVerdictHoldsEachFigureToItsTarget_data()
{
    QTest::addColumn<bench::Measured>("measured");
    QTest::addColumn<bool>("met");
    const bench::Measured atTargets{1.10, 1.10, 1.25, 2.0, 4.0};
    const bench::Measured wellWithin{1.02, 1.05, 1.15, 1.4, 2.5};
    QTest::newRow("every figure at its target meets the targets") << atTargets << true;
    QTest::newRow("every figure well within its target meets the targets") << wellWithin << true;

    struct Figure {
        const char *row; // a row's name, with the figure's value in it
        double bench::Measured::*field;
        double target;
    };
    const Figure figures[] = {
        {"start-up at %.2f x the text window's", &bench::Measured::startUpOverText, 1.10},
        {"memory at %.2f x the text window's",   &bench::Measured::memoryOverText,  1.10},
        {"memory at %.2f x the bare window's",   &bench::Measured::memoryOverBare,  1.25},
        {"a median click to frame of %.2f ms",   &bench::Measured::clickMedianMs,   2.0 },
        {"a slowest click to frame of %.2f ms",  &bench::Measured::clickMaxMs,      4.0 },
    };
    for (const Figure &figure : figures)
        for (const double value : {figure.target, figure.target + 0.01}) {
            bench::Measured measured = wellWithin;
            measured.*figure.field = value;
            const bool meets = value == figure.target;
            const QByteArray row =
                QByteArray(figure.row) + (meets ? " meets the targets" : " misses the targets");
            QTest::addRow(row.constData(), value) << measured << meets;
        }
}

void TargetsTest::theVerdictHoldsEachFigureToItsTarget()
{
    QFETCH(bench::Measured, measured);
    QFETCH(bool, met);
    QCOMPARE(bench::targetsMet(measured), met);
}

QTEST_GUILESS_MAIN(TargetsTest)
#include "targets_test.moc"
