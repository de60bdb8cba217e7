// libFuzzer target for deals from outside: the first byte picks the door
// (one deal section read into the engine, or a clipboard text pasted into a
// file in memory), the rest is the text. Every engine index must stay in its
// domain, and a deal read and written again must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/deal_model.h"
#include "files/deal_keys.h"
#include "files/deal_reader.h"
#include "files/deal_writer.h"
#include "resources/text_encoding.h"

namespace {
void Check(bool ok)
{
    if (!ok) std::abort();
}
void CheckEngineDomains()
{
    Check(gDealer >= 0 && gDealer < 4);
    Check(gBidsRecorded >= 0 && gBidsRecorded < kBidRecordCount);
    Check(gBidPosition >= 0 && gBidPosition <= gBidsRecorded);
    Check(gPlayStepsRecorded >= 0 && gPlayStepsRecorded <= kPlayStepCount);
    Check(gPlayPosition >= 0 && gPlayPosition <= gPlayStepsRecorded);
    for (int i = 0; i < gPlayStepsRecorded; ++i) {
        Check(IsValidPlayer(gPlayHistory[i].player));
        if (i % 5 != 4) Check(IsValidSuitAndSlot(gPlayHistory[i].suit, gPlayHistory[i].slot));
    }
    for (int c : gDealtDeck) Check(c >= 0 && c < 32);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    std::wstring text = DecodeTextFileBytes(data + 1, size - 1);
    gCurrentTextSource = &text;
    ReadDeal(1 + data[0] % 3, false);
    CheckEngineDomains();
    std::wstring once;
    gCurrentTextSource = &once;
    WriteDeal(1, false, false);
    ReadDeal(1, false);
    CheckEngineDomains();
    std::wstring twice;
    gCurrentTextSource = &twice;
    WriteDeal(1, false, false);
    Check(once == twice);
    gCurrentTextSource = nullptr;
    return 0;
}
