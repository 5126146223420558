#include "reference/SkedParser.h"

#include "common/TextNumber.h"

#include <QList>

namespace {

constexpr qsizetype kHfFields = 5;
constexpr qsizetype kMfFields = 7;

// Field bytes are shown as UTF-8; bytes that are not UTF-8 become U+FFFD.
QString fieldText(const QByteArray& field) { return QString::fromUtf8(field); }

SkedEntryClass commonFields(const QList<QByteArray>& fields) {
    SkedEntryClass entry;
    entry.frequency = numericValueOfText(fieldText(fields[0]));
    entry.time = wholePart(numericValueOfText(fieldText(fields[1])));
    entry.callsign = fieldText(fields[2]);
    entry.country = fieldText(fields[3]);
    entry.location = fieldText(fields[4]);
    return entry;
}

template <typename Fill>
SkedReadOutcome appendEntries(const QByteArray& text, qsizetype fieldCount, std::vector<SkedEntryClass>& entries,
                              Fill fill) {
    SkedReadOutcome outcome;
    if (text.isEmpty())
        return outcome;
    for (const QByteArray& record : text.split('\n')) {
        const QList<QByteArray> fields = record.split('\t');
        if (fields.size() != fieldCount) {
            ++outcome.skipped;
            continue;
        }
        SkedEntryClass entry = commonFields(fields);
        fill(entry, fields);
        entries.push_back(std::move(entry));
        ++outcome.accepted;
    }
    return outcome;
}

}  // namespace

SkedReadOutcome appendHfEntries(const QByteArray& text, std::vector<SkedEntryClass>& entries) {
    return appendEntries(text, kHfFields, entries, [](SkedEntryClass&, const QList<QByteArray>&) {});
}

SkedReadOutcome appendMfEntries(const QByteArray& text, std::vector<SkedEntryClass>& entries) {
    return appendEntries(text, kMfFields, entries, [](SkedEntryClass& entry, const QList<QByteArray>& fields) {
        entry.id = fieldText(fields[5]);
        entry.navarea = fieldText(fields[6]).trimmed();
    });
}
