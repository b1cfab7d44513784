// Arbitrary bytes read as records of both layouts: every field must decode
// without reading outside the record, and what it decodes to must write back
// and read again as the same text.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <QByteArray>
#include <QString>

#include "common/FixedText.h"
#include "common/RecordLayout.h"
#include "common/Windows1252.h"
#include "register/WorkRecord.h"
#include "workers/WorkerRecord.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

void DecodeEveryField(const RecordLayout& layout, const uint8_t* data, size_t size)
{
    // A heap block of exactly one record, so any read past it is caught.
    std::vector<char> bytes(size_t(layout.size()), '\0');
    std::memcpy(bytes.data(), data, qMin(size, bytes.size()));

    std::vector<char> field;
    for (int i = 0; i < layout.fieldCount(); ++i) {
        const int capacity = layout.capacity(i);
        const char* inRecord = bytes.data() + layout.offset(i);
        // Each field alone in a block of its own size as well: a read past
        // the field is caught even when another field follows it.
        field.assign(inRecord, inRecord + capacity + 1);
        const QString text = DecodeFixedText(field.data(), capacity);
        Check(text.size() <= capacity);
        Check(DecodeFixedText(inRecord, capacity) == text);

        std::memset(field.data(), 0xEE, field.size());
        EncodeFixedText(field.data(), capacity, text);
        Check(DecodeFixedText(field.data(), capacity) == text);
    }

    // The same through Record, as the windows read it.
    Record record(layout);
    std::memcpy(record.data(), bytes.data(), bytes.size());
    for (int i = 0; i < layout.fieldCount(); ++i)
        Check(record.field(i) == DecodeFixedText(bytes.data() + layout.offset(i), layout.capacity(i)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DecodeEveryField(WorkRecordLayout(), data, size);
    DecodeEveryField(WorkerRecordLayout(), data, size);

    // Every byte is some character, and the character writes back as that byte.
    const char* bytes = reinterpret_cast<const char*>(data);
    const QByteArray raw(bytes, qsizetype(size));
    Check(ToWindows1252(FromWindows1252(bytes, qsizetype(size))) == raw);
    return 0;
}
