/*
 * Entry point of the batch tool; it hands the arguments to Batch_ausfuehren.
 */
#include "app/batch/batch.h"

int main(int argc, char** argv)
{
    return Batch_ausfuehren(argc, argv);
}
