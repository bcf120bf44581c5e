// Which names become target list entries, and the folder an entry lies in.
#pragma once

#include <QString>
#include <QStringList>

namespace kestrin::app {

// True when the last three characters of `name` (the whole name when it is shorter) are "JWW"
// in any case: "plan.jww", "PLAN.JWW" and "planjww" pass, "plan.jw" does not.
bool HasJwwEnding(const QString& name);

// The names that pass HasJwwEnding, unchanged and in their order; the others are dropped.
QStringList ListedNames(const QStringList& names);

// The folder of an entry: the entry cut after its last path separator, the separator kept, so
// "/a/plan.jww/plan.jww" gives "/a/plan.jww/". A name without a separator lies in the current
// folder, from which the run reads it; its folder is the current folder.
QString FolderOfEntry(const QString& entry);

}  // namespace kestrin::app
