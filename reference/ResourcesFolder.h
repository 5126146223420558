#pragma once

#include <QString>

// The folder of the data files (schedules, NAVAREA picture) for an executable
// in executableFolder: the application folder's "Resources" (the executable's
// folder's parent's child of that name) where it exists, as in the build tree;
// otherwise, where it exists, the installed data folder, at installedData
// relative to the executable's folder; otherwise the "Resources" path, whose
// files are then missing.
QString resourcesFolderOf(const QString& executableFolder, const QString& installedData);

// That folder for the running executable and the installed layout it was
// built for.
QString resourcesFolder();
