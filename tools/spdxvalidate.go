// SPDX-FileCopyrightText: 2026 Perforon developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Validates the SPDX documents given with the SPDX project's own Go library
// (Debian's golang-github-spdx-tools-golang-dev): each must parse as SPDX
// 2.3 JSON, pass the library's document checks, and describe a package.
//
//	GO111MODULE=off GOPATH=/usr/share/gocode go run tools/spdxvalidate.go FILE...
package main

import (
	"fmt"
	"os"

	spdxjson "github.com/spdx/tools-golang/json"
	"github.com/spdx/tools-golang/spdxlib"
)

func validate(path string) error {
	file, err := os.Open(path)
	if err != nil {
		return err
	}
	defer file.Close()
	doc, err := spdxjson.Read(file)
	if err != nil {
		return err
	}
	if err := spdxlib.ValidateDocument(doc); err != nil {
		return err
	}
	described, err := spdxlib.GetDescribedPackageIDs(doc)
	if err != nil {
		return err
	}
	fmt.Printf("%s: valid SPDX %s, %q, %d packages (describes %v), %d files, %d relationships\n",
		path, doc.SPDXVersion, doc.DocumentNamespace, len(doc.Packages), described, len(doc.Files), len(doc.Relationships))
	return nil
}

func main() {
	failed := false
	for _, path := range os.Args[1:] {
		if err := validate(path); err != nil {
			fmt.Fprintf(os.Stderr, "%s: not a valid SPDX document: %v\n", path, err)
			failed = true
		}
	}
	if failed || len(os.Args) < 2 {
		os.Exit(1)
	}
}
