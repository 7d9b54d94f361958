#pragma once

// The headless front end: `kelvaro-batch [--config DIR] COMMAND ARGS...`.
int Batch_ausfuehren(int argc, char** argv);
