#pragma once

// Registers what the Wizardry VI/VII editors offer the layers below (the
// editor of each record kind they edit); the application calls it at start.
void RegisterEditors67();
