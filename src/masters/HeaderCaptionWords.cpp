// The header band's caption words named and worded.
#include "masters/HeaderCaptionWords.h"

#include <QLineEdit>

namespace raridi::masters::parts {

// Takes the band's own line edits in child order: the first reads "Raridi", the second `word`.
// Without a band nothing happens, and boxes past the second are left alone.
void nameCaptionWords(const Header &header, const QString &firstName, const QString &secondName, const QString &word,
                      WordWidth width)
{
    if (!header.band)
        return;
    const QList<QLineEdit *> words = header.band->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly);
    const QStringList names{firstName, secondName};
    const QStringList captions{QStringLiteral("Raridi"), word};
    for (int i = 0; i < words.size() && i < 2; ++i) {
        words[i]->setObjectName(names[i]);
        words[i]->setText(captions[i]);
        if (width == WordWidth::QuarterWider)
            words[i]->resize(words[i]->width() * 5 / 4, words[i]->height());
    }
}

} // namespace raridi::masters::parts
