# SPDX-FileCopyrightText: 2026 Perforon developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What every build of a package shares: the date its files carry, the
# archive of the source it was built from beside it, and the checksums of
# what it publishes. Sourced from the repository's top folder, not run.

# Whether this folder is the top of a git clone; a tree unpacked from the
# source archive is not, even where it lies inside another repository.
in_clone() {
    [ "$(git -c safe.directory='*' rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]
}

# Packages date their files from the commit they were built from, so that
# the same commit gives the same bytes. A tree unpacked from the source
# archive has no history: the archive gave its files that date.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    if in_clone; then
        SOURCE_DATE_EPOCH=$(git -c safe.directory='*' log -1 --format=%ct)
    else
        SOURCE_DATE_EPOCH=$(stat -c %Y CMakeLists.txt)
    fi
fi
export SOURCE_DATE_EPOCH

perforon_version=$(sed -n 's/^project(Perforon VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)

# Writes perforon-VERSION-source.tar.xz into the folder given: Perforon's
# tree as committed (or as unpacked from such an archive), and in its
# debian-sources/ the Debian source packages (.dsc, orig and debian
# tarballs) in the further folders given, from which the shipped Qt was
# built. Files sorted, owned by no one, dated as the package.
make_source_archive() {
    archive_out=$1
    shift
    archive_tree=perforon-$perforon_version
    archive_work=$(mktemp -d)
    mkdir "$archive_work/$archive_tree"
    if in_clone; then
        git -c safe.directory='*' archive HEAD | tar -x -C "$archive_work/$archive_tree"
    else
        tar -c --exclude=./.git --exclude='./build*' --exclude=./debian-sources . | tar -x -C "$archive_work/$archive_tree"
    fi
    if [ $# -gt 0 ]; then
        mkdir "$archive_work/$archive_tree/debian-sources"
        for archive_package in "$@"; do
            cp "$archive_package"/*.dsc "$archive_package"/*.tar.* "$archive_work/$archive_tree/debian-sources/"
        done
    fi
    tar -C "$archive_work" -c --sort=name --format=gnu --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 \
        --numeric-owner --mode=u+rwX,go+rX,go-w "$archive_tree" |
        xz -T1 -1 >"$archive_out/$archive_tree-source.tar.xz"
    rm -rf "$archive_work"
    echo "== $archive_out/$archive_tree-source.tar.xz ($(du -k "$archive_out/$archive_tree-source.tar.xz" | cut -f1) KiB)"
}

# SHA256SUMS in the folder given, of the files there given by name.
write_checksums() {
    sums_dir=$1
    shift
    (cd "$sums_dir" && sha256sum "$@" >SHA256SUMS)
    echo "== $sums_dir/SHA256SUMS"
    cat "$sums_dir/SHA256SUMS"
}
