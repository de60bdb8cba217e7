// The plain-suit leads that the lead lists run after the lead requests and the
// trump leads. Each leaves its selection for the choice of the card.
#pragma once

void RunTempoLeads();        // suit contracts only
void RunMainPlainLeads();
void RunPartnerSuitLeads();
void RunSafeExitLeads();
void RunLastResortLead();
void RunPlayOutLeads();      // no-trump lead list only, when the play-out plan says so
