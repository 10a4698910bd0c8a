// Everything of the platform-neutral engine in one include.
#pragma once
#include "codeedit/document.h"
#include "codeedit/line_changes.h"
#include "codeedit/line_ends.h"
#include "codeedit/markers.h"
#include "codeedit/search.h"
#include "codeedit/syntax.h"
#include "codeedit/words.h"
