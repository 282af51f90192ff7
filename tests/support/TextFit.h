#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>

// Which controls of window cannot show their whole text in their rectangle, in the
// window's font and style: one line for each, naming the control by its kind and text.
inline QStringList CutTexts(QWidget *window)
{
    QStringList cut;
    const auto check = [&cut](QWidget *control, const QString &text, int needed) {
        if (!text.isEmpty() && needed > control->width()) {
            cut.append(QStringLiteral("%1 \"%2\" needs %3 px, has %4")
                           .arg(control->metaObject()->className(), text)
                           .arg(needed)
                           .arg(control->width()));
        }
    };
    // A button's text keeps the style's margins to the button's frame.
    for (auto *button : window->findChildren<QAbstractButton *>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QFontMetrics metrics(button->font());
        const QSize content(metrics.horizontalAdvance(button->text()), metrics.height());
        check(button, button->text(),
              button->style()->sizeFromContents(QStyle::CT_PushButton, &option, content, button).width());
    }
    for (auto *label : window->findChildren<QLabel *>()) {
        const QMargins margins = label->contentsMargins();
        check(label, label->text(),
              QFontMetrics(label->font()).horizontalAdvance(label->text()) + margins.left() + margins.right() +
                  2 * label->margin());
    }
    for (auto *edit : window->findChildren<QLineEdit *>()) {
        // A line edit keeps 2 pixels beside its text, inside its text margins and frame.
        const QMargins margins = edit->textMargins();
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth =
            edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        for (const QString &text : {edit->text(), edit->placeholderText()}) {
            const QFontMetrics metrics(edit->font());
            const QSize content(metrics.horizontalAdvance(text) + 4 + margins.left() + margins.right(),
                                metrics.height());
            check(edit, text, edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, content, edit).width());
        }
    }
    return cut;
}
