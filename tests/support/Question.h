/*
 * Answers a modal box from inside its event loop: the test calls AnswerWhenShown first, then the
 * code that blocks on the box, and reads the fields afterwards.
 */
#pragma once

#include "support/TestMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

// A question box (FailureReport::Ask): once it shows, its caption, text and buttons are
// taken and the button named answer is clicked.
struct Question {
    bool shown = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;

    void AnswerWhenShown(const QString &answer)
    {
        // The lambda keeps this, so the object must outlive the wait; if no box comes in time,
        // shown stays false.
        QTimer::singleShot(0, [this, answer] {
            QMessageBox *box = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())),
                                     kWindowWait);
            shown = true;
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            QAbstractButton *chosen = nullptr;
            for (QAbstractButton *button : box->buttons()) {
                buttons.append(button->text());
                if (button->text() == answer)
                    chosen = button;
            }
            // Button order differs between systems, so a sorted list compares alike.
            buttons.sort();
            // Without a match the box is still closed, or its opener would stay blocked.
            if (chosen)
                QTest::mouseClick(chosen, Qt::LeftButton);
            else
                box->reject();
        });
    }
};
