#include "platform/DesktopShortcut.h"

#include "platform/DesktopShortcutSystem.h"
#include "platform/Exception.h"
#include "platform/PathRules.h"

#include <QCoreApplication>
#include <QDir>
#include <optional>

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(DesktopShortcut)
};

// The escapes of a desktop entry's string values.
QString EscapeValue(const QString &text)
{
    QString escaped;
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            escaped += QStringLiteral("\\\\");
            break;
        case u'\t':
            escaped += QStringLiteral("\\t");
            break;
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        case u'\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// One argument of Exec: always quoted, with the four characters that quoting reserves
// escaped and "%" doubled so it is no field code.
QString QuoteExecArgument(const QString &argument)
{
    QString quoted = QStringLiteral("\"");
    for (QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
        if (c == u'%')
            quoted += u'%';
    }
    return quoted + u'"';
}

// A desktop entry's string value with its escapes undone.
QString UnescapeValue(QStringView value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        switch (value[++i].unicode()) {
        case u's':
            text += u' ';
            break;
        case u'n':
            text += u'\n';
            break;
        case u't':
            text += u'\t';
            break;
        case u'r':
            text += u'\r';
            break;
        default:
            text += value[i];
        }
    }
    return text;
}

// The words of an Exec value (its string escapes undone): split at blanks outside quotes,
// the quoted escapes undone and "%%" read as "%". Nothing for a value that is not well formed
// or that asks the desktop to fill in a field code: no entry of ours does.
std::optional<QStringList> SplitExec(QStringView exec)
{
    QStringList words;
    QString word;
    bool inWord = false, quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == u'%') {
            if (i + 1 == exec.size() || exec[i + 1] != u'%')
                return std::nullopt;
            ++i;
        } else if (quoted && c == u'\\') {
            if (++i == exec.size())
                return std::nullopt;
            word += exec[i];
            continue;
        } else if (c == u'"') {
            quoted = !quoted;
            inWord = true;
            continue;
        } else if (!quoted && c == u' ') {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
            continue;
        }
        word += c;
        inWord = true;
    }
    if (quoted)
        return std::nullopt;
    if (inWord)
        words.append(word);
    return words;
}

// A desktop entry of our size at most; a larger file of the same name is no entry of ours.
constexpr qint64 kLargestEntry = 64 * 1024;

// Whether a shortcut that starts command is one made for the same start: the same program
// (the same installation, whose list names the configuration) with the same arguments.
bool StartsTheSame(const QStringList &command, const Platform::Shortcut &shortcut)
{
    return command.size() == shortcut.arguments.size() + 1 && SameFilePath(command[0], shortcut.executable) &&
           command.mid(1) == shortcut.arguments;
}

// The file the shortcut goes into: "<base name><extension>", or when a file of that name is
// something else (a shortcut that starts another configuration, a file the user made, a
// folder), the first of "<base name> (2)", "(3)", ... that is free or starts the same.
QString ShortcutPath(const QString &folder, const Platform::Shortcut &shortcut)
{
    const QString extension = ShortcutFiles::Extension();
    const QString base = ShortcutBaseName(shortcut.title);
    constexpr int kMostNumbers = 999;
    for (int number = 1; number <= kMostNumbers; ++number) {
        const QString name = number == 1 ? base : QStringLiteral("%1 (%2)").arg(base).arg(number);
        const QString path = NativePaths::Join(folder, name + extension);
        if (!ShortcutFiles::AnythingAt(path))
            return path;
        // A link is never replaced: a write would go into the file it points to.
        if (ShortcutFiles::PlainFileAt(path)) {
            if (const auto command = ShortcutFiles::Command(path); command && StartsTheSame(*command, shortcut))
                return path;
        }
    }
    ShortcutFiles::Fail(
        NativePaths::Join(folder, base + extension),
        Texts::tr("все имена от \"%1\" до \"%1 (%2)\" уже заняты другими файлами").arg(base).arg(kMostNumbers));
}

}  // namespace

void ShortcutFiles::Fail(const QString &path, const QString &reason)
{
    throw Exception(Texts::tr("Не удалось создать ярлык \"%1\": %2").arg(path, reason));
}

QString ShortcutBaseName(const QString &title)
{
    const QString unfit = ShortcutFiles::UnfitCharacters();
    QString name;
    // Control characters can be held on Linux, but no desktop shows them.
    for (QChar c : title)
        name += c.unicode() < 32 || unfit.contains(c) ? u'_' : c;
    name = ShortcutFiles::KeptName(name);
    return name.isEmpty() || name == u'.' || name == QStringLiteral("..") ? QStringLiteral("Hangarset") : name;
}

QByteArray DesktopEntryText(const Platform::Shortcut &shortcut, const QString &iconName)
{
    QStringList exec{QuoteExecArgument(shortcut.executable)};
    for (const QString &argument : shortcut.arguments)
        exec.append(QuoteExecArgument(argument));
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.4\n");
    text += QStringLiteral("Name=") + EscapeValue(shortcut.title) + u'\n';
    if (!shortcut.description.isEmpty())
        text += QStringLiteral("Comment=") + EscapeValue(shortcut.description) + u'\n';
    text += QStringLiteral("Exec=") + EscapeValue(exec.join(u' ')) + u'\n';
    text += QStringLiteral("Icon=") + iconName + u'\n';
    text += QStringLiteral("Terminal=false\n");
    return text.toUtf8();
}

std::optional<QStringList> DesktopEntryCommand(const QByteArray &text)
{
    bool inEntry = false;
    for (const QByteArray &rawLine : text.split('\n')) {
        const QString line = QString::fromUtf8(rawLine.endsWith('\r') ? rawLine.chopped(1) : rawLine);
        if (line.startsWith(u'[')) {
            inEntry = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (inEntry && equals > 0 && QStringView(line).left(equals).trimmed() == QStringLiteral("Exec"))
            return SplitExec(UnescapeValue(QStringView(line).mid(equals + 1).trimmed()));
    }
    return std::nullopt;
}

QString WriteDesktopShortcut(const QString &folder, const Platform::Shortcut &shortcut)
{
    if (!QDir().mkpath(folder))
        ShortcutFiles::Fail(folder, Texts::tr("не удалось создать папку"));
    const QString path = ShortcutPath(QDir::toNativeSeparators(folder), shortcut);
    ShortcutFiles::Save(path, shortcut);
    return path;
}
