#include "schema/schema_viewer.h"

#include "state/program_control.h"
#include "state/settings_file.h"

namespace dovudir {

// Not written yet: entering saves the form and leaving follows at once.
void runSchemaViewer(ProgramState& state) {
    saveSettings(state);
    restartProgram(state);
}

}  // namespace dovudir
