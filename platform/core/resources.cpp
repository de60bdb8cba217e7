// The resource registry over the embedded table, the built-in picture module
// and deck modules read as data.
#include "platform/core/resources.h"

#include "platform/core/resource_table.h"
#include "platform/core/unicode.h"
#include "platform/gdi/gdi.h"
#include "platform/system/pe_module.h"

#include <algorithm>
#include <cstring>
#include <deque>

namespace {

// Finds resources by type and name and hands them out through the Win32 find, load, lock and size
// calls. FindProgramResource picks the module to search; FindResourceW then records the result in
// a shared list, and the address of that record serves as both HRSRC and HGLOBAL. LoadResource,
// LockResource and SizeofResource accept only handles found in that list, so FindResourceW must
// come first. Strings take a separate path, a search in the sorted string table, and need no
// handle.
struct FoundResource {
    const void* data;
    DWORD size;
};
// Handles stay valid for the run: a resource is found once per place it lives.
std::deque<FoundResource>& Found() {
    // A deque, because push_back leaves references to existing elements valid; a vector would move
    // them as it grew and break handles already given out.
    static std::deque<FoundResource> found;
    return found;
}

HRSRC Remember(const void* data, DWORD size) {
    for (FoundResource& f : Found())
        if (f.data == data && f.size == size) return reinterpret_cast<HRSRC>(&f);
    Found().push_back(FoundResource{data, size});
    return reinterpret_cast<HRSRC>(&Found().back());
}

// Compares addresses without reading through the handle, so a null or foreign value yields null
// rather than a bad read.
FoundResource* FromHandle(const void* handle) {
    for (FoundResource& f : Found())
        if (&f == handle) return &f;
    return nullptr;
}

bool SameKey(std::uint32_t id, const wchar_t* text, LPCWSTR key) {
    if (key == nullptr) return false;
    // Must come before key[0] is read: a numbered key is a small integer held in a pointer, not a
    // readable address.
    if (IS_INTRESOURCE(key)) return text == nullptr && id == reinterpret_cast<std::uintptr_t>(key);
    if (text == nullptr) {
        // "#123" names a number, as resource scripts allow.
        if (key[0] == L'#') return std::wcstoul(key + 1, nullptr, 10) == id;
        return false;
    }
    return EqualsNoCase(text, key);
}

bool FindEmbedded(LPCWSTR type, LPCWSTR name, const void** data, DWORD* size) {
    const EmbeddedResourceTable& table = kProgramResourceTable;
    for (std::size_t i = 0; i < table.resourceCount; ++i) {
        const EmbeddedResource& r = table.resources[i];
        if (SameKey(r.typeId, r.typeName, type) && SameKey(r.nameId, r.name, name)) {
            *data = r.data;
            *size = r.size;
            return true;
        }
    }
    return false;
}

const EmbeddedString* FindString(UINT id) {
    const EmbeddedResourceTable& table = kProgramResourceTable;
    const EmbeddedString* begin = table.strings;
    const EmbeddedString* end = table.strings + table.stringCount;
    // The binary search relies on the table being sorted by id. It stops at the first id not below
    // the wanted one, so a gap in the ids needs the equality check that follows.
    const EmbeddedString* it = std::lower_bound(begin, end, id, [](const EmbeddedString& s, UINT v) { return s.id < v; });
    return (it != end && it->id == id) ? it : nullptr;
}

}  // namespace

bool FindProgramResource(HINSTANCE instance, LPCWSTR type, LPCWSTR name, const void** data, DWORD* size) {
    if (name == nullptr || type == nullptr || data == nullptr || size == nullptr) return false;
    // A deck module answers from its own file alone: a miss there does not fall back to the
    // program's resources.
    if (PeModule* module = PeModuleFromHandle(instance)) {
        PeResource r;
        if (!FindPeResource(module, type, name, &r)) return false;
        *data = r.data;
        *size = r.size;
        return true;
    }
    if (FindEmbedded(type, name, data, size)) return true;
    if (const PeModule* art = ProgramArtModule()) {
        PeResource r;
        if (FindPeResource(art, type, name, &r)) {
            *data = r.data;
            *size = r.size;
            return true;
        }
    }
    return false;
}

int LoadStringW(HINSTANCE, UINT id, LPWSTR buf, int bufChars) {
    if (buf == nullptr) return 0;
    const EmbeddedString* s = FindString(id);
    // This mode treats buf as the address of a pointer, so it is handled before the branches that
    // write characters; a missing id stores null and returns 0.
    if (bufChars == 0) {
        *reinterpret_cast<const wchar_t**>(buf) = s == nullptr ? nullptr : kProgramResourceTable.stringPool + s->offset;
        return s == nullptr ? 0 : static_cast<int>(s->length);
    }
    if (bufChars < 0) return 0;
    if (s == nullptr) {
        buf[0] = L'\0';
        return 0;
    }
    return CopyToBuffer(std::wstring_view(kProgramResourceTable.stringPool + s->offset, s->length), buf, bufChars);
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
    const void* data = nullptr;
    DWORD size = 0;
    if (!FindProgramResource(module, type, name, &data, &size)) return nullptr;
    return Remember(data, size);
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    return FromHandle(resource) == nullptr ? nullptr : reinterpret_cast<HGLOBAL>(resource);
}

void* LockResource(HGLOBAL loaded) {
    FoundResource* f = FromHandle(loaded);
    return f == nullptr ? nullptr : const_cast<void*>(f->data);
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    FoundResource* f = FromHandle(resource);
    return f == nullptr ? 0 : f->size;
}

// FALSE reports success in Win32; the record stays, so the handle keeps working.
BOOL FreeResource(HGLOBAL) { return FALSE; }

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
    const void* data = nullptr;
    DWORD size = 0;
    if (!FindProgramResource(instance, RT_BITMAP, name, &data, &size)) return nullptr;
    return CreateBitmapFromPackedDib(data, size);
}
