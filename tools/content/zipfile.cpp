#include "zipfile.h"

#include <zlib.h>
#include <algorithm>

namespace zipfile {

namespace {

// 1980-01-01 00:00:00, the first date DOS time can say: no build clock leaks in.
constexpr uint16_t DosTime = 0;
constexpr uint16_t DosDate = (0 << 9) | (1 << 5) | 1;

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::vector<uint8_t> deflateRaw(const std::vector<uint8_t>& in) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);  // raw deflate, as ZIP wants
    std::vector<uint8_t> out(deflateBound(&z, uLong(in.size())));
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = uInt(in.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

struct Written {
    uint32_t crc, packed, size, offset;
};

// The fields the local header and the central directory share.
void putCommon(std::vector<uint8_t>& out, const Entry& e, const Written& w) {
    put16(out, 20);  // version needed: deflate
    put16(out, 0);   // flags
    put16(out, 8);   // method: deflate
    put16(out, DosTime);
    put16(out, DosDate);
    put32(out, w.crc);
    put32(out, w.packed);
    put32(out, w.size);
    put16(out, uint16_t(e.name.size()));
    put16(out, 0);  // extra field length
}

}  // namespace

std::vector<uint8_t> write(std::vector<Entry> entries) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    std::vector<uint8_t> out;
    std::vector<Written> written;
    for (const Entry& e : entries) {
        std::vector<uint8_t> packed = deflateRaw(e.data);
        Written w{uint32_t(crc32(0, e.data.data(), uInt(e.data.size()))), uint32_t(packed.size()),
                  uint32_t(e.data.size()), uint32_t(out.size())};
        put32(out, 0x04034b50);
        putCommon(out, e, w);
        out.insert(out.end(), e.name.begin(), e.name.end());
        out.insert(out.end(), packed.begin(), packed.end());
        written.push_back(w);
    }
    uint32_t directory = uint32_t(out.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        put32(out, 0x02014b50);
        put16(out, (3 << 8) | 20);  // made by: Unix, so unzip gives ordinary file modes
        putCommon(out, entries[i], written[i]);
        put16(out, 0);               // comment length
        put16(out, 0);               // disk number
        put16(out, 0);               // internal attributes
        put32(out, 0100644u << 16);  // rw-r--r--
        put32(out, written[i].offset);
        out.insert(out.end(), entries[i].name.begin(), entries[i].name.end());
    }
    uint32_t directorySize = uint32_t(out.size()) - directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, uint16_t(entries.size()));
    put16(out, uint16_t(entries.size()));
    put32(out, directorySize);
    put32(out, directory);
    put16(out, 0);
    return out;
}

}  // namespace zipfile
