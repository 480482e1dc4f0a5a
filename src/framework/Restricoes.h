#pragma once

// The session user's restrictions on list and detail screens, as the host
// keeps them: each flag is true when the user may not do that.
struct TRestricoes {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

TRestricoes LeRestricoes();
