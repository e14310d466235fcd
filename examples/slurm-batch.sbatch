#!/bin/bash
# A batch run as a SLURM array job, one shard per task:
#   sbatch examples/slurm-batch.sbatch
#   scripts/merge-shards.sh /data/part-{0..7}.csv > /data/all.csv   (once all tasks ended)
# The array's size is the number of shards (0-7: eight); each task searches
# with the CPUs SLURM gave it. pathmoor must be installed on the nodes (the
# package), or PATHMOOR set to its path; SETS is the folder of .scen files and
# OUT the folder for the parts, both on a file system every node sees.
#SBATCH --job-name=pathmoor-batch
#SBATCH --array=0-7
#SBATCH --cpus-per-task=4
#SBATCH --output=pathmoor-batch-%A_%a.log
set -euo pipefail

pathmoor=${PATHMOOR:-pathmoor}
sets=${SETS:-/data/sets}
out=${OUT:-/data}
shard="$SLURM_ARRAY_TASK_ID/$SLURM_ARRAY_TASK_COUNT"
part="$out/part-$SLURM_ARRAY_TASK_ID.csv"

# The part is written under another name and renamed only once the shard
# has ended well (status 0), so that a failed task leaves no part that
# looks whole; the merge then names the part that is missing.
"$pathmoor" --batch "$sets" --shard "$shard" --jobs "${SLURM_CPUS_PER_TASK:-1}" >"$part.partial"
mv -f -- "$part.partial" "$part"
