#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The version block that the build embeds in an executable: Linux executables
// carry no version resource, so the program carries its own and finds it by
// its marker when reading the executable file. Integers are little-endian:
//
//   marker (16 bytes) | u32 block size | u32 entry count
//   entries: u32 key size | key | u32 value size | value
//   u32 FNV-1a checksum of all bytes before it
//
// The translation is the entry "\VarFileInfo\Translation" (u16 language, u16
// code page); each text is the entry "\StringFileInfo\<lang><cp>\<name>" with
// language and code page as four lower-case hexadecimal digits each, in UTF-8.
// The generated source of zmt_embed_version_block() builds the block at
// compile time with buildBlock(), so writer and reader share this one layout.

namespace zmt::shell::versionblock {

inline constexpr std::string_view kMarker{"ZMT.VersionBlock"};
inline constexpr std::string_view kTranslationKey{"\\VarFileInfo\\Translation"};
inline constexpr std::string_view kStringFileInfo{"\\StringFileInfo\\"};
// Marker, block size and entry count.
inline constexpr std::size_t kHeaderSize = kMarker.size() + 8;
inline constexpr std::size_t kChecksumSize = 4;
inline constexpr std::size_t kTranslationSize = 4;

struct Translation
{
    std::uint16_t language;
    std::uint16_t codePage;
};

// An empty value is left out of the block, as a resource leaves out a string
// it does not have.
struct Field
{
    std::string_view name;
    std::string_view value;
};

constexpr std::uint32_t checksum(const unsigned char *bytes, std::size_t size)
{
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 16777619u;
    }
    return hash;
}

constexpr std::size_t stringKeySize(std::string_view name)
{
    return kStringFileInfo.size() + 8 + 1 + name.size();
}

template <std::size_t N> constexpr std::size_t blockSize(const std::array<Field, N> &fields)
{
    std::size_t size = kHeaderSize + 8 + kTranslationKey.size() + kTranslationSize;
    for (const Field &field : fields) {
        if (!field.value.empty())
            size += 8 + stringKeySize(field.name) + field.value.size();
    }
    return size + kChecksumSize;
}

namespace detail {

template <std::size_t Size> struct Writer
{
    constexpr void text(std::string_view chars)
    {
        for (char c : chars)
            block[at++] = static_cast<unsigned char>(c);
    }
    constexpr void u16(std::uint16_t value)
    {
        block[at++] = static_cast<unsigned char>(value & 0xFFu);
        block[at++] = static_cast<unsigned char>(value >> 8);
    }
    constexpr void u32(std::uint32_t value)
    {
        u16(static_cast<std::uint16_t>(value & 0xFFFFu));
        u16(static_cast<std::uint16_t>(value >> 16));
    }
    constexpr void hex4(std::uint16_t value)
    {
        constexpr std::string_view digits{"0123456789abcdef"};
        for (int shift = 12; shift >= 0; shift -= 4)
            block[at++] = static_cast<unsigned char>(digits[(value >> shift) & 0xFu]);
    }

    std::array<unsigned char, Size> block{};
    std::size_t at = 0;
};

} // namespace detail

// Size must be blockSize(fields).
template <std::size_t Size, std::size_t N>
constexpr std::array<unsigned char, Size> buildBlock(Translation translation,
                                                     const std::array<Field, N> &fields)
{
    static_assert(Size <= UINT32_MAX);
    std::uint32_t entries = 1;
    for (const Field &field : fields)
        entries += field.value.empty() ? 0 : 1;

    detail::Writer<Size> out;
    out.text(kMarker);
    out.u32(static_cast<std::uint32_t>(Size));
    out.u32(entries);

    out.u32(static_cast<std::uint32_t>(kTranslationKey.size()));
    out.text(kTranslationKey);
    out.u32(kTranslationSize);
    out.u16(translation.language);
    out.u16(translation.codePage);

    for (const Field &field : fields) {
        if (field.value.empty())
            continue;
        out.u32(static_cast<std::uint32_t>(stringKeySize(field.name)));
        out.text(kStringFileInfo);
        out.hex4(translation.language);
        out.hex4(translation.codePage);
        out.text("\\");
        out.text(field.name);
        out.u32(static_cast<std::uint32_t>(field.value.size()));
        out.text(field.value);
    }
    out.u32(checksum(out.block.data(), out.at));
    return out.block;
}

} // namespace zmt::shell::versionblock
