#include "app/batch/batch.h"

int Batch_ausfuehren(int, char**) { return 2; }
