// What every fitting command does once its fitting is built: the summary or the JSON, and its
// drawings and tables written all or none.
#pragma once

#include <ostream>

#include "fitting.h"
#include "general_exports.h"

// Prints the fitting's JSON when asked, else its summary unless a file goes to the standard
// output, then writes the files asked for. Returns the exit status.
int WriteFittingOutputs(const precise::Fitting& fitting, bool json, const ExportRequest& request,
                        std::ostream& out, std::ostream& err);
