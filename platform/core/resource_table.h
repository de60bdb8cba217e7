// The layout of the program's embedded resources, written at build time by
// tools/resources into a generated source (see tools/resources/README.md).
#pragma once

#include <cstddef>
#include <cstdint>

struct EmbeddedString {
    std::uint32_t id;
    std::uint32_t offset;  // into the pool, in characters
    std::uint32_t length;
};

struct EmbeddedResource {
    std::uint32_t typeId;     // numbered type, or 0 with typeName
    const wchar_t* typeName;
    std::uint32_t nameId;     // numbered name, or 0 with name
    const wchar_t* name;
    const std::uint8_t* data;
    std::uint32_t size;
};

struct EmbeddedResourceTable {
    const EmbeddedString* strings;  // sorted by id
    std::size_t stringCount;
    const wchar_t* stringPool;
    const EmbeddedResource* resources;
    std::size_t resourceCount;
};

// Defined by the generated source.
extern const EmbeddedResourceTable kProgramResourceTable;
