#pragma once

#include "teststation/VYRTestOutcome.h"

#include <QFrame>

class QLabel;

// A slot's verdict in large letters on its colour, readable from across the bench: PASS green,
// FAIL red, ERROR amber, ABORTED grey; below it the failing check and its message. Before a
// verdict it shows what the slot waits for, during a run that it is testing.
class VYRVerdictBanner : public QFrame
{
    Q_OBJECT

public:
    explicit VYRVerdictBanner(QWidget* parent = nullptr);

    QLabel* verdictLabel() const { return m_pVerdict; }
    QLabel* detailLabel() const { return m_pDetail; }
    // The background colour now shown, "#rrggbb".
    QString colour() const { return m_colour; }

    // No verdict yet: `hint` says what the slot waits for.
    void showWaiting(const QString& hint);
    void showTesting();
    // `check` is the record's failure check (the failing one, or the checks done before an error
    // or a stop; 0: none), `message` why.
    void showOutcome(VYRTestOutcome::Value outcome, int check, const QString& message);

private:
    void paint(const QString& background, const QString& text, const QString& verdict, const QString& detail);

    QLabel* m_pVerdict;
    QLabel* m_pDetail;
    QString m_colour;
};
