#pragma once

#include "analysis/FairDraws.h"

namespace mirrabel {

// A value of the chi-square law of `degrees` (> 0, not necessarily whole)
// degrees of freedom: twice a gamma value of shape degrees / 2, drawn by
// Marsaglia and Tsang's method (ACM TOMS 26, 2000) from `fair`'s bits alone,
// so a seed gives the same values with every standard library.
double chiSquareDraw(FairDraws& fair, double degrees);

}  // namespace mirrabel
