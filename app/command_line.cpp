/*
 * Walks the text once, appending to the last token and opening a new one at a blank that follows a
 * dot.
 */
#include "app/command_line.h"

namespace kestrin::app {

QStringList GetCommandLine(QStringView argumentText) {
    QStringList tokens{QString()};
    bool dotSeen = false;
    for (const QChar c : argumentText) {
        switch (c.unicode()) {
            case u'.':
                dotSeen = true;
                tokens.last().append(c);
                break;
            case u' ':
                // For "my plan.jww b.jww" the first blank stays in the name and the second splits;
                // a blank after "b.jww" would leave an empty last token.
                if (dotSeen) {
                    tokens.append(QString());
                    dotSeen = false;
                } else {
                    tokens.last().append(c);
                }
                break;
            case u'\n':
            case u'\r':
            case u'\t':
            case u'\b':
            case u'\0':
            case u'"':
                break;
            default:
                tokens.last().append(c);
                break;
        }
    }
    return tokens;
}

}  // namespace kestrin::app
