// PNG as the format lays it out: the signature, then chunks of
// length, type, data and CRC-32; IHDR, PLTE, IDAT (a zlib stream) and IEND.
#include "golden/png.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

namespace {

// Packs a picture's pixels into a PNG and unpacks such a file again. WritePng picks a palette or
// plain RGB, builds unfiltered rows, wraps them with Zlib and frames each part with Chunk; ReadPng
// walks the chunks, gathers header, palette and image data, then hands the data to Unzlib before
// decoding rows. Both sides have to agree on bit order, row padding and the zero filter byte, so a
// change to one needs its match in the other. Every failure in the reader leaves through a message
// in *error.
const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The inversion on entry and exit lets calls be chained: passing the result for one run of bytes
// as crc continues the sum over the next.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static uint32_t table[256];
    // Entry 1 is nonzero once the table is built, so it marks that; entry 0 stays 0 and could not.
    if (!table[1]) {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
    }
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Reducing at each step keeps both sums below 65521, so each fits its 16-bit half of the result.
// Empty data gives 1.
uint32_t Adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The caller must have checked that four bytes are there. The casts keep a high first byte from
// being shifted into the sign of an int.
uint32_t Get32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// The length counts the data alone, while the CRC covers type and data, which is why the two are
// joined in body first.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    Put32(out, Crc32(body.data(), body.size()));
}

// A zlib stream of stored blocks, each at most 65535 bytes.
std::vector<uint8_t> Zlib(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> out = {0x78, 0x01};
    size_t at = 0;
    // The body runs once even for empty input, since the stream needs a final block. 70000 bytes
    // give a block of 65535 and a last one of 4465.
    do {
        size_t n = std::min<size_t>(raw.size() - at, 65535);
        bool last = at + n == raw.size();
        out.push_back(last ? 1 : 0);
        // Length and its complement go low byte first, unlike the big-endian checksum that ends
        // the stream.
        out.push_back(static_cast<uint8_t>(n));
        out.push_back(static_cast<uint8_t>(n >> 8));
        out.push_back(static_cast<uint8_t>(~n));
        out.push_back(static_cast<uint8_t>(~n >> 8));
        out.insert(out.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
        at += n;
    } while (at < raw.size());
    Put32(out, Adler32(raw));
    return out;
}

// raw must come in empty: blocks are appended to it and the checksum is taken over all it holds.
bool Unzlib(const std::vector<uint8_t>& in, std::vector<uint8_t>* raw, std::string* error) {
    // Two header bytes and four of checksum are the least a stream can have. Read as one
    // big-endian number the header must divide by 31: 0x7801 is 30721, or 31 * 991.
    if (in.size() < 6 || (in[0] & 0x0F) != 8 || ((in[0] << 8) | in[1]) % 31 != 0) {
        *error = "not a zlib stream";
        return false;
    }
    size_t at = 2;
    for (bool last = false; !last;) {
        if (at + 5 > in.size()) {
            *error = "the image data ends early";
            return false;
        }
        uint8_t header = in[at];
        last = header & 1;
        if ((header >> 1) & 3) {
            *error = "compressed image data: only the stored blocks this test writes are read";
            return false;
        }
        size_t n = in[at + 1] | (in[at + 2] << 8);
        // A length and its complement differ in all 16 bits: 5 ^ 0xFFFA is 0xFFFF. The bounds test
        // has to pass before the copy below.
        if ((n ^ (in[at + 3] | (in[at + 4] << 8))) != 0xFFFF || at + 5 + n > in.size()) {
            *error = "a damaged stored block";
            return false;
        }
        raw->insert(raw->end(), in.begin() + static_cast<long>(at + 5), in.begin() + static_cast<long>(at + 5 + n));
        at += 5 + n;
    }
    if (at + 4 > in.size() || Get32(&in[at]) != Adler32(*raw)) {
        *error = "the image data's checksum is wrong";
        return false;
    }
    return true;
}

}  // namespace

bool WritePng(const std::string& path, const Picture& picture) {
    std::map<uint32_t, uint8_t> index;
    std::vector<uint32_t> palette;
    for (uint32_t p : picture.pixels) {
        if (index.count(p)) continue;
        // A 257th colour empties the palette, and an empty palette is what selects RGB below. A
        // picture without pixels takes that way too.
        if (palette.size() == 256) {
            palette.clear();
            break;
        }
        index[p] = static_cast<uint8_t>(palette.size());
        palette.push_back(p);
    }
    bool indexed = !palette.empty();
    int depth = 8;
    // The smallest depth whose indexes reach every entry: 3 colours need 2 bits, 5 need 4.
    if (indexed) depth = palette.size() <= 2 ? 1 : palette.size() <= 4 ? 2 : palette.size() <= 16 ? 4 : 8;

    std::vector<uint8_t> raw;
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back(0);  // no filter
        if (!indexed) {
            for (int x = 0; x < picture.width; ++x) {
                uint32_t p = picture.At(x, y);
                raw.insert(raw.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
            }
            continue;
        }
        int bits = 0;
        uint8_t byte = 0;
        for (int x = 0; x < picture.width; ++x) {
            // The leftmost pixel takes the highest bits. At depth 2, indexes 1, 2, 0 add 0x40,
            // 0x20 and 0, giving 0x60.
            byte = static_cast<uint8_t>(byte | index[picture.At(x, y)] << (8 - depth - bits));
            bits += depth;
            if (bits == 8) {
                raw.push_back(byte);
                byte = 0;
                bits = 0;
            }
        }
        // Each row starts on a byte of its own, so a part-filled one is written out: 13 pixels at
        // 2 bits are 26 bits, in 4 bytes.
        if (bits) raw.push_back(byte);
    }

    std::vector<uint8_t> out(kSignature, kSignature + 8), header;
    Put32(header, static_cast<uint32_t>(picture.width));
    Put32(header, static_cast<uint32_t>(picture.height));
    // Colour type 3 is palette, 2 is RGB; the zeros are compression, filter method and no
    // interlace.
    header.insert(header.end(), {uint8_t(depth), uint8_t(indexed ? 3 : 2), 0, 0, 0});
    Chunk(out, "IHDR", header);
    if (indexed) {
        std::vector<uint8_t> plte;
        for (uint32_t p : palette) plte.insert(plte.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
        Chunk(out, "PLTE", plte);
    }
    Chunk(out, "IDAT", Zlib(raw));
    Chunk(out, "IEND", {});
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

bool ReadPng(const std::string& path, Picture* picture, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *error = "no such file";
        return false;
    }
    std::vector<uint8_t> in((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (in.size() < 8 || !std::equal(kSignature, kSignature + 8, in.begin())) {
        *error = "not a PNG file";
        return false;
    }
    std::vector<uint8_t> header, idat;
    std::vector<uint32_t> palette;
    for (size_t at = 8;;) {
        // Length, type and CRC take 12 bytes even in a chunk without data.
        if (at + 12 > in.size()) {
            *error = "the file ends before IEND";
            return false;
        }
        uint32_t n = Get32(&in[at]);
        if (at + 12 + n > in.size() || Crc32(&in[at + 4], 4 + n) != Get32(&in[at + 8 + n])) {
            *error = "a damaged chunk";
            return false;
        }
        std::string type(in.begin() + static_cast<long>(at + 4), in.begin() + static_cast<long>(at + 8));
        const uint8_t* data = &in[at + 8];
        if (type == "IHDR") header.assign(data, data + n);
        // A trailing entry of fewer than three bytes is dropped: 7 bytes give two colours.
        if (type == "PLTE")
            for (uint32_t i = 0; i + 2 < n; i += 3) palette.push_back((uint32_t(data[i]) << 16) | (data[i + 1] << 8) | data[i + 2]);
        // Image data may be split over several IDAT chunks, which form one zlib stream, so they
        // are joined before unpacking.
        if (type == "IDAT") idat.insert(idat.end(), data, data + n);
        at += 12 + n;
        if (type == "IEND") break;
    }
    // A file without IHDR leaves header empty and stops here; the size is tested first so that the
    // indexing stays in range.
    if (header.size() != 13 || header[10] || header[11] || header[12]) {
        *error = "an IHDR this reader does not take";
        return false;
    }
    int width = static_cast<int>(Get32(&header[0])), height = static_cast<int>(Get32(&header[4]));
    int depth = header[8], type = header[9];
    bool indexed = type == 3;
    if (!((indexed && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) || (type == 2 && depth == 8)) ||
        width <= 0 || height <= 0 || width > 4096 || height > 4096) {
        *error = "a colour type or depth this reader does not take";
        return false;
    }
    std::vector<uint8_t> raw;
    if (!Unzlib(idat, &raw, error)) return false;
    size_t stride = indexed ? (static_cast<size_t>(width) * depth + 7) / 8 : static_cast<size_t>(width) * 3;
    // An exact match is what keeps every row pointer and pixel read below inside raw.
    if (raw.size() != (stride + 1) * height) {
        *error = "the image data is not of the picture's size";
        return false;
    }
    // From here on the picture is being changed, so a failure in a later row leaves it partly
    // filled; its contents count only after true.
    picture->width = width;
    picture->height = height;
    picture->pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = &raw[y * (stride + 1)];
        if (row[0] != 0) {
            *error = "filtered rows: only the unfiltered rows this test writes are read";
            return false;
        }
        ++row;
        for (int x = 0; x < width; ++x) {
            uint32_t p;
            if (indexed) {
                size_t bit = static_cast<size_t>(x) * depth;
                // The writer's packing undone: at depth 2, pixel 1 starts at bit 2, so 0x60 is
                // shifted by 4 and masked with 3, giving 2.
                unsigned i = (row[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
                // The depth can hold more indexes than there are colours: with 3 colours at 2
                // bits, index 3 has no entry.
                if (i >= palette.size()) {
                    *error = "a colour index past the palette";
                    return false;
                }
                p = palette[i];
            } else {
                p = (uint32_t(row[3 * x]) << 16) | (row[3 * x + 1] << 8) | row[3 * x + 2];
            }
            picture->pixels[static_cast<size_t>(y) * width + x] = p;
        }
    }
    return true;
}
